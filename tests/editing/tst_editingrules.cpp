/*
 * Tests the rules behind card editing without opening a window: what a key press means in a card
 * being browsed, how a typed margin becomes a number, and how formats are checked and replaced
 * over a selection. Where a slot ending in _data exists, it supplies a table, and the slot of the
 * same name runs once per row and compares the result with the last column. The selection tests
 * build a small QTextDocument in memory and address its text by cursor position. No state passes
 * between tests, so rows and tests can be added independently.
 */
#include "editing/browsekeys.h"
#include "editing/marginvalue.h"
#include "editing/selectionformat.h"
#include "testmain.h"

#include <QTest>
#include <QTextDocument>

using namespace mirvano;
using Box = BrowseKeys::Box;
using Action = BrowseKeys::Action;

// QtTest stores table values by meta-type, so the two enums must be declared before they can serve
// as column types in addColumn and QFETCH. The macro has to stand at global scope.
Q_DECLARE_METATYPE(BrowseKeys::Box)
Q_DECLARE_METATYPE(BrowseKeys::Action)

class TestEditingRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void browseKeys_data()
    {
        // Rows must stream their values in this order and with exactly these types, because QtTest
        // checks the type of each value against its column. That is why the Qt::Key values below
        // are wrapped in int().
        QTest::addColumn<Box>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("searching");
        QTest::addColumn<Action>("action");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int alt = Qt::AltModifier;
        const QString nothing;
        QTest::newRow("title Enter searches")
            << Box::Title << int(Qt::Key_Return) << none << "\r" << false << Action::SearchNext;
        QTest::newRow("keypad Enter too")
            << Box::Title << int(Qt::Key_Enter) << none << "\r" << false << Action::SearchNext;
        // Return in the text box has two meanings, chosen by the searching flag: false starts
        // editing, true moves the search on. The title box searches even with the flag false, and
        // the source box ignores the key even with it true.
        QTest::newRow("text Enter types when no search")
            << Box::Text << int(Qt::Key_Return) << none << "\r" << false << Action::StartEditing;
        QTest::newRow("text Enter continues a search")
            << Box::Text << int(Qt::Key_Return) << none << "\r" << true << Action::SearchNext;
        QTest::newRow("source Enter ignored")
            << Box::Source << int(Qt::Key_Return) << none << "\r" << true << Action::Ignore;
        QTest::newRow("letter starts editing")
            << Box::Title << int(Qt::Key_K) << none << "k" << false << Action::StartEditing;
        QTest::newRow("plain c starts editing")
            << Box::Text << int(Qt::Key_C) << none << "c" << false << Action::StartEditing;
        QTest::newRow("capital C starts editing")
            << Box::Source << int(Qt::Key_C) << shift << "C" << false << Action::StartEditing;
        QTest::newRow("space starts editing")
            << Box::Text << int(Qt::Key_Space) << none << " " << false << Action::StartEditing;
        QTest::newRow("ä starts editing")
            << Box::Text << int(Qt::Key_Adiaeresis) << none << "ä" << false << Action::StartEditing;
        // AltGr may arrive as a group switch or as Ctrl+Alt, and both must type. With Ctrl+Alt the
        // event text decides: the printable "@" starts editing, while the control character sent
        // with U is ignored.
        QTest::newRow("AltGr character starts editing")
            << Box::Text << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@" << false
            << Action::StartEditing;
        QTest::newRow("AltGr character as Ctrl+Alt starts editing")
            << Box::Text << int(Qt::Key_At) << (ctrl | alt) << "@" << false << Action::StartEditing;
        QTest::newRow("Ctrl+Alt control character")
            << Box::Text << int(Qt::Key_U) << (ctrl | alt) << "\x15" << false << Action::Ignore;
        // A printable character is not enough when Alt is held without Ctrl: "K" arrives here as
        // text, yet the chord has to stay free for a menu.
        QTest::newRow("Alt+Shift+K is a menu")
            << Box::Title << int(Qt::Key_K) << (alt | shift) << "K" << false << Action::Ignore;
        // Delete and Backspace change the text although their event text is a control character,
        // so a rule that looked for printable text alone would miss them. Ctrl+V, Ctrl+X and
        // Shift+Insert below need the same care.
        QTest::newRow("Delete starts editing")
            << Box::Text << int(Qt::Key_Delete) << none << "\x7f" << false << Action::StartEditing;
        QTest::newRow("Backspace starts editing")
            << Box::Title << int(Qt::Key_Backspace) << none << "\b" << false << Action::StartEditing;
        QTest::newRow("Ctrl+V pastes")
            << Box::Title << int(Qt::Key_V) << ctrl << "\x16" << false << Action::StartEditing;
        QTest::newRow("Ctrl+X cuts") << Box::Text << int(Qt::Key_X) << ctrl << "\x18" << false
                                     << Action::StartEditing;
        QTest::newRow("Shift+Insert pastes")
            << Box::Text << int(Qt::Key_Insert) << shift << nothing << false << Action::StartEditing;
        QTest::newRow("Ctrl+C copies")
            << Box::Title << int(Qt::Key_C) << ctrl << "\x03" << false << Action::Ignore;
        QTest::newRow("Ctrl+Z") << Box::Title << int(Qt::Key_Z) << ctrl << "\x1a" << false << Action::Ignore;
        QTest::newRow("Alt+K is a menu")
            << Box::Title << int(Qt::Key_K) << alt << "k" << false << Action::Ignore;
        QTest::newRow("Escape") << Box::Text << int(Qt::Key_Escape) << none << "\x1b" << false
                                << Action::Ignore;
        QTest::newRow("Tab") << Box::Title << int(Qt::Key_Tab) << none << "\t" << false << Action::Ignore;
        QTest::newRow("Shift+Tab") << Box::Text << int(Qt::Key_Backtab) << shift << nothing << false
                                   << Action::Ignore;
        // Only the first entry names std::pair; the others take their type from it. The pair holds
        // the name as a const char*, which the %s in addRow needs.
        for (const auto& [name, key] : {std::pair{"left", Qt::Key_Left},
                                        {"right", Qt::Key_Right},
                                        {"up", Qt::Key_Up},
                                        {"down", Qt::Key_Down},
                                        {"page up", Qt::Key_PageUp},
                                        {"page down", Qt::Key_PageDown},
                                        {"home", Qt::Key_Home},
                                        {"end", Qt::Key_End},
                                        {"shift", Qt::Key_Shift},
                                        {"control", Qt::Key_Control},
                                        {"alt", Qt::Key_Alt},
                                        {"F1", Qt::Key_F1},
                                        {"F12", Qt::Key_F12},
                                        {"Insert", Qt::Key_Insert},
                                        {"menu key", Qt::Key_Menu}})
            QTest::addRow("%s ignored", name)
                << Box::Text << int(key) << none << nothing << false << Action::Ignore;
    }

    // The modifiers travel through the table as an int, which lets rows combine them with a plain
    // |, and become Qt::KeyboardModifiers again just before the call.
    void browseKeys()
    {
        QFETCH(Box, box);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, searching);
        QFETCH(Action, action);
        QCOMPARE(BrowseKeys::decide(box, key, Qt::KeyboardModifiers(modifiers), text, searching), action);
    }

    void marginValue_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("value");
        QTest::newRow("number") << "12000" << 12000.0;
        // Spaces are dropped even between digits, so a number grouped in thousands reads as 12000
        // and not as 12.
        QTest::newRow("spaces inside") << " 12 000 " << 12000.0;
        QTest::newRow("decimal point") << "1500.5" << 1500.5;
        // Parsing stops at the first character that cannot continue the number and keeps what came
        // before: "1500,5" gives 1500 and "2000 twipsiä" gives 2000. With no number at the start,
        // as in "leveys 2000", the result is 0.
        QTest::newRow("decimal comma ends the number") << "1500,5" << 1500.0;
        QTest::newRow("trailing text") << "2000 twipsiä" << 2000.0;
        QTest::newRow("text first") << "leveys 2000" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("negative") << "-5" << -5.0;
    }

    void marginValue()
    {
        QFETCH(QString, answer);
        QFETCH(double, value);
        QCOMPARE(MarginValue::parse(answer), value);
    }

    void wholeSelection_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("allBold");
        // "plain BOLD plain": BOLD at 6..10
        QTest::newRow("inside the bold word") << 6 << 10 << true;
        // Positions 3 to 8 cover "in " and "BO", so one part fails the test and the whole
        // selection counts as not bold.
        QTest::newRow("half bold") << 3 << 8 << false;
        QTest::newRow("plain only") << 0 << 5 << false;
        // Position 8 lies between "O" and "L". With nothing selected, the answer comes from the
        // format at the cursor.
        QTest::newRow("empty selection in bold") << 8 << 8 << true;
    }

    void wholeSelection()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, allBold);
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText("plain ");
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText("BOLD", bold);
        // The explicit default format ends the bold run; insertText without a format would carry
        // on in bold.
        cursor.insertText(" plain", QTextCharFormat());
        // The first call drops the anchor at the start and the second extends the selection from
        // it, so the order of the two matters.
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        QCOMPARE(SelectionFormat::whole(
                     cursor, [](const QTextCharFormat& f) { return f.fontWeight() > QFont::Normal; }),
                 allBold);
    }

    void replacedTextTakesOneFormat()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat italic;
        italic.setFontItalic(true);
        cursor.insertText("Hyvää ", italic);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText("Päivää", bold);
        cursor.setPosition(0);
        // "Hyvää " and "Päivää" have six characters each, so 12 selects the whole document across
        // both formats.
        cursor.setPosition(12, QTextCursor::KeepAnchor);
        SelectionFormat::replaceText(cursor, cursor.selectedText().toUpper());
        QCOMPARE(document.toPlainText(), QString("HYVÄÄ PÄIVÄÄ"));
        QTextCursor all(&document);
        all.select(QTextCursor::Document);
        // The replacement takes the format found at the start of the selection: the result is
        // italic throughout, and the bold of the second word is gone.
        QVERIFY(SelectionFormat::whole(all, [](const QTextCharFormat& f) { return f.fontItalic(); }));
        QVERIFY(SelectionFormat::whole(
            all, [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Normal; }));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc file has to be
// included after it for the test to link.
MIRVANO_TEST_MAIN(TestEditingRules)
#include "tst_editingrules.moc"
