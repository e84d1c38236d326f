/*
 * Drives a complete main window through the life of a card: browsing, starting an edit by key or
 * command, saving, cancelling, adding and deleting, as well as refused saves and a second session
 * on the same card file. A typical test opens a card file in a fresh fixture, queues the answer to
 * a coming prompt, sends keys or clicks, and then checks the widgets, the messages and the rows
 * read back from disk. Two helpers describe how the window must look while browsing and while
 * editing, so a change to that look belongs there.
 */
#include "boundcards.h"
#include "cards/cardfiles.h"
#include "cards/navigatorbar.h"
#include "cards/sqlitedatabase.h"
#include "databasefiles.h"
#include "editing/cardediting.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "readonlyfile.h"
#include "rtf/rtf.h"
#include "templates/activetemplate.h"
#include "testmain.h"
#include "ui/commandregistry.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace mirvano;
using test::MainWindowFixture;

// Needed for the tables that hold a PromptAnswer column directly; other tables pass the answer as
// an int and convert it back.
Q_DECLARE_METATYPE(PromptAnswer)

namespace {
// The window's state as the life-cycle table names it.
void verifyBrowse(MainWindowFixture* fx)
{
    // A failed check returns from this helper alone. The calling test is marked as failed but runs
    // on, so later failures in the same test may just follow from the first.
    QVERIFY(!fx->session().isEditing());
    // The "&" marks the mnemonic letter and belongs to the visible text alone. The accessible name
    // is checked without it, because a screen reader would otherwise be handed the marker too.
    QCOMPARE(fx->button("UniNappi")->text(), QString("&Uusi kortti"));
    QCOMPARE(fx->button("UniPoista")->text(), QString("&Poista kortti"));
    QCOMPARE(fx->button("UniNappi")->accessibleName(), QString("Uusi kortti"));
    QCOMPARE(fx->button("UniPoista")->accessibleName(), QString("Poista kortti"));
    QVERIFY(fx->button("UniNappi")->isEnabled());
    QVERIFY(fx->button("UniPoista")->isEnabled());
    QVERIFY(fx->widget<NavigatorBar>("Data1")->isEnabled());
    QCOMPARE(fx->mode(), CardMode::Browsing);
    QVERIFY(fx->box(1)->isLocked() && fx->box(2)->isLocked() && fx->box(3)->isLocked());
    QVERIFY(fx->action(Command::CardFileMenu)->isEnabled());
    QVERIFY(!fx->action(Command::PictureMenu)->isVisible());
    QVERIFY(fx->action(Command::CountCards)->isEnabled());
    QVERIFY(fx->action(Command::CardList)->isEnabled());
    QVERIFY(!fx->widget<ToolbarImage>("iAvaa")->showsDisabled());
    QVERIFY(!fx->widget<ToolbarImage>("iLista")->showsDisabled());
    QVERIFY(fx->button("Command1")->isEnabled());
    QVERIFY(fx->widget<QComboBox>("Combo1")->isEnabled());
    // isHidden() reports whether the widget itself was hidden, whatever the state of its parents,
    // so these checks do not depend on the window being on screen. This group and the next swap
    // places when editing starts.
    QVERIFY(!fx->button("Command4")->isHidden() && !fx->button("cmdGO")->isHidden() &&
            !fx->widget<QCheckBox>("Option1")->isHidden() && !fx->widget<QLabel>("Label7")->isHidden());
    QVERIFY(fx->button("Command5")->isHidden() && fx->button("nLisääMalli")->isHidden() &&
            fx->widget<QCheckBox>("Check1")->isHidden() && fx->widget<QLabel>("Label11")->isHidden());
}

// The counterpart of verifyBrowse: the same two buttons now save and cancel, the boxes are
// unlocked, and whatever could leave the card is disabled. The newCard flag changes just the
// expected mode, as the rest of the window looks alike for a new and an existing card.
void verifyEditing(MainWindowFixture* fx, bool newCard)
{
    QVERIFY(fx->session().isEditing());
    QCOMPARE(fx->button("UniNappi")->text(), QString("&Tallenna"));
    QCOMPARE(fx->button("UniPoista")->text(), QString("&Peruuta"));
    // Screen readers announce what the buttons show now.
    QCOMPARE(fx->button("UniNappi")->accessibleName(), QString("Tallenna"));
    QCOMPARE(fx->button("UniPoista")->accessibleName(), QString("Peruuta"));
    QVERIFY(fx->button("UniPoista")->isEnabled());
    QVERIFY(!fx->widget<NavigatorBar>("Data1")->isEnabled());
    QCOMPARE(fx->mode(), newCard ? CardMode::AddingCard : CardMode::EditingCard);
    // An edit already under way rules out starting another, so the session must refuse here even
    // though the file is writable.
    QVERIFY(!fx->session().canBeginEdit());
    QVERIFY(!fx->box(1)->isLocked() && !fx->box(2)->isLocked() && !fx->box(3)->isLocked());
    QVERIFY(!fx->action(Command::CardFileMenu)->isEnabled());
    QVERIFY(fx->action(Command::PictureMenu)->isVisible());
    QVERIFY(!fx->action(Command::CountCards)->isEnabled());
    QVERIFY(!fx->action(Command::CardList)->isEnabled());
    QVERIFY(fx->widget<ToolbarImage>("iAvaa")->showsDisabled() &&
            fx->widget<ToolbarImage>("iUusi")->showsDisabled() &&
            fx->widget<ToolbarImage>("iLista")->showsDisabled());
    QVERIFY(!fx->action(Command::OpenFavourite1)->isEnabled());
    QVERIFY(!fx->button("Command1")->isEnabled());
    QVERIFY(!fx->widget<QComboBox>("Combo1")->isEnabled());
    QVERIFY(fx->button("Command4")->isHidden() && fx->button("cmdGO")->isHidden() &&
            fx->widget<QCheckBox>("Option1")->isHidden() && fx->widget<QCheckBox>("Curr")->isHidden());
    QVERIFY(!fx->button("Command5")->isHidden() && !fx->button("nLisääMalli")->isHidden() &&
            !fx->widget<QCheckBox>("Check1")->isHidden() && !fx->widget<QLabel>("Label11")->isHidden());
    QVERIFY(fx->widget<QLabel>("Image1")->isHidden());
}

// Writes a field of a card as raw stored text, bypassing the boxes.
bool storeRaw(const QString& file, qint64 rowId, const char* field, const QString& value)
{
    auto db = SqliteDatabase::open(file, nullptr);
    if (!db)
        return false;
    // SQL parameters can stand for values but not for column names, so the field is joined into
    // the statement while the value and the row id are bound. Pass a literal column name of the
    // tietoa table.
    SqliteStatement update(*db, QByteArray("UPDATE tietoa SET ") + field + " = ? WHERE rowid = ?");
    update.bind(1, value);
    update.bind(2, rowId);
    update.step();
    return !update.hasError();
}

// Reads the first column of a row straight from the file, counting rows from 0. A row past the end
// yields a marker text, so the caller's check fails readably instead of indexing out of range. The
// stored title is RTF, which is why callers use contains() and not equality.
QString storedTitle(const QString& file, int row)
{
    const auto rows = test::TestEnvironment::rowsOf(file);
    return row < rows.size() ? rows[row][0] : QStringLiteral("<no row>");
}
} // namespace

// The tests share two members, the window fixture and the path of its card file. Most tests set
// both through open(); those that must prepare the file before the window sees it do so by hand.
// cleanup() destroys the fixture after each run, so no window lives on into the next row.
class TestEditMode : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;
    // Path of the card file opened at the start of the test. It stays the same when the window
    // moves on to another file, so the old file can still be read back.
    QString file;

    // Builds a fresh window on a new card file with one card per title, the first being shown. The
    // body of a card made this way reads "Teksti: " followed by its title, which several tests
    // rely on.
    void open(const QStringList& titles)
    {
        fx = std::make_unique<MainWindowFixture>();
        // An empty list needs the overload that takes card rows, which makes a card file with no
        // cards at all.
        file = titles.isEmpty() ? fx->env.makeCardFile("Kortit.crf", QList<test::CardRow>{})
                                : fx->env.makeCardFile("Kortit.crf", titles);
        QVERIFY(fx->start(file));
        // Keyboard focus belongs to the active window; without this, focusWidget() and the focus
        // checks in the tests would have nothing dependable to report.
        QApplication::setActiveWindow(fx->window.get());
    }
    // Types characters as a keyboard would, Finnish letters included.
    void type(RichTextBox* box, const QString& text)
    {
        box->setFocus();
        for (const QChar c : text) {
            // ASCII letters map to their key by distance from 'A': "k" becomes 'K' - 'A' = 10,
            // hence Qt::Key_A + 10, which is Key_K. "ä" is a letter but lies above 127, so it goes
            // out as Key_unknown and the event text alone carries it. Capitals are sent without
            // Shift.
            const int key = c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                            : c == QLatin1Char(' ')           ? int(Qt::Key_Space)
                                                              : int(Qt::Key_unknown);
            // Events go straight to the given box and are handled before sendEvent returns, so the
            // text can be checked right after the call. The first character may itself start the
            // edit, and the ones after it must then land in the unlocked box.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &release);
        }
    }

    // Types into the title of a card "Kissa" while another window on the same card file saves a
    // new text for it; the rows as the other window left them.
    QList<QStringList> typeWhileAnotherWindowSaves(test::BoundSession& other)
    {
        // The order is the point: this window begins its edit by typing, and the other session
        // then saves the same card, so the stored row changes underneath an edit in progress. Any
        // failure returns an empty list, which callers must check before going on.
        open({"Kissa"});
        if (!other.session.open(file))
            return {};
        fx->box(1)->setFocus();
        QTest::keyClick(fx->box(1), Qt::Key_End);
        type(fx->box(1), "nkello");
        if (!other.session.beginEdit())
            return {};
        // The other session changes the body and leaves the title, so the file ends up with
        // "Kissa" and "Toisen teksti" while this window shows "Kissankello".
        other.text.setText(test::TestEnvironment::rtfOf("Toisen teksti"));
        return other.session.save() ? test::TestEnvironment::rowsOf(file) : QList<QStringList>();
    }

private Q_SLOTS:
    // QtTest calls this after every test function and every data row, also after a failed one. The
    // window goes first, so that prompts raised while it closes are counted by the check that
    // follows.
    void cleanup()
    {
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void editingAndSavingAnExistingCard()
    {
        open({"Kissa", "Koira"});
        verifyBrowse(fx.get());
        fx->box(1)->setFocus();
        // Moving the cursor must not start an edit, which the second verifyBrowse confirms. The
        // first typed character does, and it must not be lost: "Kissa" and "nkello" give
        // "Kissankello".
        QTest::keyClick(fx->box(1), Qt::Key_End);
        verifyBrowse(fx.get());
        type(fx->box(1), "nkello");
        verifyEditing(fx.get(), false);
        QCOMPARE(fx->boxText(1), QString("Kissankello"));
        fx->button("UniNappi")->click();
        verifyBrowse(fx.get());
        QVERIFY(storedTitle(file, 0).contains("Kissankello"));
        // Still two rows, so the save updated the shown card and did not add another.
        QCOMPARE(test::TestEnvironment::rowsOf(file).size(), 2);
    }

    void cancelRestoresTheOldTextsExactly()
    {
        open({"Kissa"});
        const QList<QStringList> before = test::TestEnvironment::rowsOf(file);
        fx->box(2)->setFocus();
        QTest::keyClick(fx->box(2), Qt::Key_End);
        type(fx->box(2), " ja jotain uutta");
        // This change touches formatting alone and goes through the cursor, not through a key or a
        // command. Together with the typed text it gives cancel two kinds of change to undo, in
        // two boxes.
        QTextCursor all = fx->box(1)->textCursor();
        all.select(QTextCursor::Document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        all.mergeCharFormat(bold);
        verifyEditing(fx.get(), false);
        fx->button("UniPoista")->click();
        verifyBrowse(fx.get());
        QCOMPARE(fx->boxText(2), QString("Teksti: Kissa"));
        // Compares the raw stored fields, not the plain text, so a card rewritten with equal words
        // but different RTF would fail too.
        QCOMPARE(test::TestEnvironment::rowsOf(file), before);
    }

    // "Uusi kortti" is not typing: the title the user types next lands in the title, wherever the
    // focus was. Typing into the body of an empty card file keeps it there (below).
    void newCardTakesTheFocusToTheTitle_data()
    {
        QTest::addColumn<int>("focusedBox");
        QTest::newRow("title") << 1;
        QTest::newRow("body") << 2;
        QTest::newRow("source") << 3;
    }

    void newCardTakesTheFocusToTheTitle()
    {
        QFETCH(int, focusedBox);
        open({"Eka", "Toka"});
        fx->box(focusedBox)->setFocus();
        fx->button("UniNappi")->click();
        verifyEditing(fx.get(), true);
        // The focus must reach the title box from each of the three starting boxes; the body stays
        // empty afterwards, which shows that no character went astray.
        QCOMPARE(QApplication::focusWidget(), fx->box(1));
        type(fx->box(1), "Otsikko");
        QCOMPARE(fx->boxText(1), QString("Otsikko"));
        QVERIFY(fx->boxText(2).isEmpty());
    }

    void newCardSavedShowsLast()
    {
        open({"Eka", "Toka"});
        fx->button("UniNappi")->click();
        verifyEditing(fx.get(), true);
        QVERIFY(fx->boxText(1).isEmpty());
        QCOMPARE(QApplication::focusWidget(), fx->box(1));
        type(fx->box(1), "Uusi kortti");
        type(fx->box(3), "Minä");
        fx->button("UniNappi")->click();
        verifyBrowse(fx.get());
        QVERIFY(!(fx->mode() == CardMode::AddingCard));
        // Two cards and one new one make three rows, and the new card is the last of them, at
        // index 2.
        QCOMPARE(test::TestEnvironment::rowsOf(file).size(), 3);
        QVERIFY(storedTitle(file, 2).contains("Uusi kortti"));
        QCOMPARE(fx->boxText(1), QString("Uusi kortti"));
        QCOMPARE(fx->boxText(3), QString("Minä"));
    }

    void newCardSavedEmptyReloadsAndMovesLast()
    {
        open({"Eka", "Toka"});
        // One button serves both steps: the first click starts a new card and the second, now
        // labelled as save, stores it with nothing typed. The window must then show the last card,
        // "Toka", and not the first.
        fx->button("UniNappi")->click();
        fx->button("UniNappi")->click();
        verifyBrowse(fx.get());
        QCOMPARE(fx->boxText(1), QString("Toka"));
    }

    void cancellingANewCard_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK drops it") << int(PromptAnswer::Ok);
        QTest::newRow("Cancel keeps it") << int(PromptAnswer::Cancel);
    }

    void cancellingANewCard()
    {
        QFETCH(int, answer);
        open({"Eka", "Toka"});
        // Moves to the second card first, so that dropping the new card has to bring back "Toka".
        // Had the test stayed on the first card, a return to the start of the file would look the
        // same as a return to the card shown before.
        QVERIFY(fx->navigator().moveNext());
        fx->button("UniNappi")->click();
        type(fx->box(1), "Keskeneräinen");
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is being handled.
        fx->prompts.answer(PromptAnswer(answer));
        fx->button("UniPoista")->click();
        const auto& q = fx->prompts.asked().constLast();
        QCOMPARE(q.text, QString("Peruuttaminen poistaa uuden kortin kokonaan!\nPoistetaanko uusi kortti?"));
        QCOMPARE(q.title, QString("Varoitus"));
        QCOMPARE(q.buttons, PromptButtons::OkCancel);
        // The default button must be the harmless one, so that a hasty Enter does not throw away
        // the new card.
        QCOMPARE(q.defaultButton, PromptDefault::Harmless);
        if (answer == int(PromptAnswer::Ok)) {
            verifyBrowse(fx.get());
            QCOMPARE(fx->boxText(1), QString("Toka"));
        } else {
            verifyEditing(fx.get(), true);
            QCOMPARE(fx->boxText(1), QString("Keskeneräinen"));
        }
        // Holds for both answers: a new card does not reach the file until it is saved, so
        // dropping it and keeping it open both leave two rows.
        QCOMPARE(test::TestEnvironment::rowsOf(file).size(), 2);
        QVERIFY(fx->action(Command::NoDivision)->isChecked());
    }

    void deleting_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no keeps it shown")
            << QStringList{"A", "B", "C"} << int(PromptAnswer::No) << QStringList{"A", "B", "C"} << "B";
        // After "B" is deleted from A, B, C the window shows "A", the card before it. With a
        // single card nothing is left to show, and the title box must be empty.
        QTest::newRow("yes deletes the shown card")
            << QStringList{"A", "B", "C"} << int(PromptAnswer::Yes) << QStringList{"A", "C"} << "A";
        QTest::newRow("the only card") << QStringList{"B"} << int(PromptAnswer::Yes) << QStringList{} << "";
    }

    void deleting()
    {
        QFETCH(QStringList, titles);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        QFETCH(QString, shown);
        open(titles);
        // Files with several cards need one step to reach "B"; in the one-card file "B" is already
        // shown and there is nowhere to move.
        if (titles.size() > 1)
            QVERIFY(fx->navigator().moveNext());
        fx->prompts.answer(PromptAnswer(answer));
        fx->button("UniPoista")->click();
        // Every row deletes the card titled "B", which the question names.
        QCOMPARE(fx->prompts.asked().constLast().text, QString("Poistetaanko kortti?\nB"));
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Huom!"));
        QCOMPARE(fx->prompts.asked().constLast().defaultButton, PromptDefault::Harmless);
        QStringList remaining;
        // The stored titles are RTF, so they are reduced to plain text before being compared with
        // the expected list.
        for (const QStringList& row : test::TestEnvironment::rowsOf(file))
            remaining << rtf::plainText(row[0].toUtf8());
        QCOMPARE(remaining, left);
        QCOMPARE(fx->boxText(1), shown);
        // Also runs for the card file that has just become empty, so the window must look the same
        // in browse state with no cards left.
        verifyBrowse(fx.get());
    }

    void autoAddPutsTheActiveTemplateIntoANewCard()
    {
        open({"A"});
        fx->window->activeTemplate().title().setPlainText("Mallin otsikko");
        fx->window->activeTemplate().text().setPlainText("Mallin teksti");
        // The check box is hidden while browsing, but its state can still be set, and it is read
        // when the new card starts.
        fx->widget<QCheckBox>("Check1")->setChecked(true);
        fx->button("UniNappi")->click();
        QCOMPARE(fx->boxText(1), QString("Mallin otsikko"));
        QCOMPARE(fx->boxText(2), QString("Mallin teksti"));
        QCOMPARE(fx->boxText(3), QString());
    }

    void clickingAutoAddLabelTogglesTheBox()
    {
        open({"A"});
        // Starting a new card brings the check box into view. Its label is a separate widget, so a
        // click on the label has to be passed on, in both directions.
        fx->button("UniNappi")->click();
        QVERIFY(!fx->widget<QCheckBox>("Check1")->isChecked());
        QTest::mouseClick(fx->widget<QLabel>("Label6"), Qt::LeftButton);
        QVERIFY(fx->widget<QCheckBox>("Check1")->isChecked());
        QTest::mouseClick(fx->widget<QLabel>("Label6"), Qt::LeftButton);
        QVERIFY(!fx->widget<QCheckBox>("Check1")->isChecked());
    }

    void typingInBrowseMode_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The text expected in front of the old body, not the text of the key event. It stays
        // empty for keys that insert nothing, whether or not they start an edit.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("edits");
        QTest::newRow("letter") << int(Qt::Key_K) << int(Qt::NoModifier) << "k" << true;
        QTest::newRow("c lands like any letter") << int(Qt::Key_C) << int(Qt::NoModifier) << "c" << true;
        QTest::newRow("Ctrl+C copies only") << int(Qt::Key_C) << int(Qt::ControlModifier) << "" << false;
        QTest::newRow("arrow moves only") << int(Qt::Key_Right) << int(Qt::NoModifier) << "" << false;
        QTest::newRow("page down moves only") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << "" << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "" << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << "" << false;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << int(Qt::NoModifier) << "" << false;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "" << false;
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier) << "" << false;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << "" << false;
        QTest::newRow("Alt+K") << int(Qt::Key_K) << int(Qt::AltModifier) << "" << false;
        // AltGr reaches the program as a group switch or, on some setups, as Ctrl+Alt.
        QTest::newRow("AltGr @ as group switch")
            << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@" << true;
        QTest::newRow("AltGr @ as Ctrl+Alt")
            << int(Qt::Key_At) << int(Qt::ControlModifier | Qt::AltModifier) << "@" << true;
        // The cursor stands at the start of the text, so there is nothing for Backspace to remove:
        // the card enters editing and its body stays as it was.
        QTest::newRow("Backspace deletes") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "" << true;
    }

    void typingInBrowseMode()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(bool, edits);
        open({"Kala"});
        fx->box(2)->setFocus();
        // The cursor has not been moved since the card was opened and stands at position 0, so a
        // typed "k" gives "kTeksti: Kala".
        QTest::keyClick(fx->box(2), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Some keys, such as the menu key, can bring up a popup. It has to be closed, or it would
        // hold on to the input after the check.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCOMPARE(fx->session().isEditing(), edits);
        QCOMPARE(fx->boxText(2), edits ? typed + "Teksti: Kala" : QString("Teksti: Kala"));
    }

    // While a card is edited, an Alt chord with no command types nothing; AltGr still types.
    void altChordsTypeNothingWhileEditing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("types");
        const int alt = Qt::AltModifier;
        const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        // None of these letters has a command while a card is edited, so the chord must do nothing
        // at all. The event still carries the letter as text, as on a real keyboard, and a box
        // that trusted the text alone would insert it.
        QTest::newRow("Alt+U") << int(Qt::Key_U) << alt << "u" << false;
        QTest::newRow("Alt+Q") << int(Qt::Key_Q) << alt << "q" << false;
        QTest::newRow("Alt+L") << int(Qt::Key_L) << alt << "l" << false;
        QTest::newRow("Alt+Shift+U") << int(Qt::Key_U) << int(alt | Qt::ShiftModifier) << "U" << false;
        QTest::newRow("Alt+ä") << int(Qt::Key_Adiaeresis) << alt << "ä" << false;
        QTest::newRow("Alt+K, its menu shut while editing") << int(Qt::Key_K) << alt << "k" << false;
        QTest::newRow("Alt+space") << int(Qt::Key_Space) << alt << " " << false;
        QTest::newRow("u") << int(Qt::Key_U) << int(Qt::NoModifier) << "u" << true;
        QTest::newRow("AltGr+2 as group switch")
            << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@" << true;
        QTest::newRow("AltGr+2 as Ctrl+Alt") << int(Qt::Key_At) << ctrlAlt << "@" << true;
        QTest::newRow("AltGr+7 as Ctrl+Alt") << int(Qt::Key_BraceLeft) << ctrlAlt << "{" << true;
        // The key is a plain E and the character is "€". Key and text disagree here, so the text
        // of the event is what must be inserted.
        QTest::newRow("AltGr+E as Ctrl+Alt") << int(Qt::Key_E) << ctrlAlt << "€" << true;
        QTest::newRow("AltGr++ as Ctrl+Alt") << int(Qt::Key_Backslash) << ctrlAlt << "\\" << true;
        QTest::newRow("Shift+AltGr as Ctrl+Alt+Shift")
            << int(Qt::Key_questiondown) << int(ctrlAlt | Qt::ShiftModifier) << "¿" << true;
    }

    void altChordsTypeNothingWhileEditing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, types);
        open({"Kala"});
        // Starts the edit through the session and not by typing, so the boxes are unlocked with
        // their texts untouched. The loop then tries the same chord in all three boxes.
        QVERIFY(fx->session().beginEdit());
        for (int box = 1; box <= 3; ++box) {
            const QString before = fx->boxText(box);
            fx->box(box)->setFocus();
            QTest::keyClick(fx->box(box), Qt::Key_End);
            // sendKeyEvent takes the text explicitly. keyClick would derive it from the key and
            // could not produce "€" for Key_E or a letter for an Alt chord as the table requires.
            QTest::sendKeyEvent(QTest::Click, fx->box(box), Qt::Key(key), text,
                                Qt::KeyboardModifiers(modifiers));
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QCOMPARE(fx->boxText(box), types ? before + text : before);
        }
        // No chord may have saved or cancelled the card along the way.
        QCOMPARE(fx->mode(), CardMode::EditingCard);
    }

    // Alt+T is "Tallenna" while a card is edited: it saves, and types no "t".
    void anAltChordWithACommandRunsIt()
    {
        open({"Kala"});
        QVERIFY(fx->session().beginEdit());
        fx->box(1)->setFocus();
        QTest::keyClick(fx->box(1), Qt::Key_End);
        type(fx->box(1), "puikko");
        // The mnemonic comes from the "&" in "&Tallenna", so it exists just while the button shows
        // that label.
        QTest::keyClick(fx->box(1), Qt::Key_T, Qt::AltModifier);
        // A button's mnemonic presses it as a click would be shown, a moment later.
        QTRY_VERIFY(!fx->session().isEditing());
        verifyBrowse(fx.get());
        QCOMPARE(fx->boxText(1), QString("Kalapuikko"));
        QVERIFY(storedTitle(file, 0).contains("Kalapuikko"));
    }

    void altKOpensTheCardFileMenuAndLeavesTheCard()
    {
        open({"Kala"});
        fx->box(1)->setFocus();
        QTest::keyClick(fx->box(1), Qt::Key_K, Qt::AltModifier);
        QMenu* menu = fx->window->commands().menu(Command::CardFileMenu);
        // The menu may open a moment after the key press, so the check waits for it. It is closed
        // before the rest, because an open menu would keep the keyboard to itself.
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        verifyBrowse(fx.get());
        QCOMPARE(fx->boxText(1), QString("Kala"));
    }

    void tabMovesOnFromTheOneLineBoxes()
    {
        open({"Kala"});
        // A new card gives three empty boxes in edit state, so any stray tab character shows up in
        // the text comparisons.
        fx->button("UniNappi")->click();
        type(fx->box(1), "Hauki");
        QTest::keyClick(fx->box(1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fx->box(2));
        // The body keeps Tab as a character.
        QTest::keyClick(fx->box(2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fx->box(2));
        QCOMPARE(fx->boxText(2), QString("\t"));
        fx->box(3)->setFocus();
        // Keyboards deliver Shift+Tab as Key_Backtab with Shift held, and the test sends the same
        // pair.
        QTest::keyClick(fx->box(3), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), fx->box(2));
        // Ctrl+Tab and Ctrl+Shift+Tab move on from the body, as elsewhere in Qt.
        QTest::keyClick(fx->box(2), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), fx->box(3));
        fx->box(2)->setFocus();
        QTest::keyClick(fx->box(2), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), fx->box(1));
        // One tab character from the plain Tab earlier, and none added by the two Ctrl chords.
        QCOMPARE(fx->boxText(2), QString("\t"));
        QCOMPARE(fx->boxText(1), QString("Hauki"));
        QCOMPARE(fx->boxText(3), QString());
    }

    void browseKeysMoveWhereverTheFocusIs()
    {
        open({"A", "B", "C"});
        // The first press goes to the combo box, so the key has to be caught for the window as a
        // whole and not by the card boxes. From there the expected cards run C, B, A, B.
        fx->widget<QComboBox>("Combo1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::AltModifier);
        QCOMPARE(fx->boxText(1), QString("C"));
        fx->box(2)->setFocus();
        QTest::keyClick(fx->box(2), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(fx->boxText(1), QString("B"));
        QTest::keyClick(fx->box(2), Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(fx->boxText(1), QString("A"));
        QTest::keyClick(fx->box(2), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(fx->boxText(1), QString("B"));
        verifyBrowse(fx.get());
        // While a card is edited the keys leave it where it is.
        fx->button("UniNappi")->click();
        QTest::keyClick(fx->box(1), Qt::Key_Right, Qt::AltModifier);
        verifyEditing(fx.get(), true);
        QCOMPARE(fx->boxText(1), QString());
        // The test ends with a new card open. Dropping it, with the answer queued, returns the
        // window to browsing before cleanup closes it.
        fx->prompts.answer(PromptAnswer::Ok);
        fx->button("UniPoista")->click();
    }

    void tabReachesTheBrowseButtonsAndEnterMoves()
    {
        open({"A", "B"});
        auto* bar = fx->widget<NavigatorBar>("Data1");
        QToolButton* next = nullptr;
        // The button is looked up by its accessible name, so a button without a name for screen
        // readers fails the test as well.
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (button->accessibleName() == "Seuraava")
                next = button;
        }
        QVERIFY(next);
        QVERIFY(next->toolTip().contains("Alt"));
        fx->box(1)->setFocus();
        // Tabs on from wherever the focus is until the button is reached. The limit of 40 presses
        // ends the loop if the button is not in the tab order, and the comparison after it then
        // fails.
        for (int presses = 0; presses < 40 && QApplication::focusWidget() != next; ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QTest::keyClick(next, Qt::Key_Return);
        QCOMPARE(fx->boxText(1), QString("B"));
        verifyBrowse(fx.get());
    }

    void typingIntoAnEmptyCardFileStartsANewCard()
    {
        open({});
        fx->box(2)->setFocus();
        // The first key both starts the new card and types "c"; the second must land after it. The
        // focus stays in the body, unlike after the new-card button, which moves it to the title.
        QTest::keyClicks(fx->box(2), "cd");
        verifyEditing(fx.get(), true);
        QCOMPARE(fx->boxText(2), QString("cd"));
        QCOMPARE(QApplication::focusWidget(), fx->box(2));
    }

    void enterInTheTitleBoxAsksForASearch()
    {
        open({"Kala"});
        QSignalSpy spy(&fx->window->editing(), &CardEditing::searchRequested);
        fx->box(1)->setFocus();
        QTest::keyClick(fx->box(1), Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!fx->session().isEditing());
        // Return in the third box must neither search nor start an edit, so the signal count stays
        // at 1.
        QTest::keyClick(fx->box(3), Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!fx->session().isEditing());
    }

    void failedSaveKeepsTheTextAndSaysSo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("file removed")
            << "removed"
            << "Tiedosto on poistettu tai siirretty muualle sen jälkeen, kun se avattiin.";
        QTest::newRow("read-only folder") << "readonly"
                                          << "Kansio on kirjoitussuojattu.";
        QTest::newRow("locked by another program")
            << "locked"
            << "Tiedosto on toisen ohjelman käytössä. Yritä myöhemmin uudelleen.";
    }

    void failedSaveKeepsTheTextAndSaysSo()
    {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        open({"Alkuperäinen"});
        fx->button("UniNappi")->click();
        type(fx->box(1), "Tärkeä uusi teksti");
        // Declared outside the branches so that the locks last through the click on save and are
        // released at the end of the test.
        std::unique_ptr<test::ReadOnlyFile> folderLock, fileLock;
        std::unique_ptr<SqliteDatabase> lockHolder;
        if (how == "removed") {
            QVERIFY(QFile::remove(file));
        } else if (how == "locked") {
            lockHolder = SqliteDatabase::open(file, nullptr);
            // A second connection holds an exclusive transaction open, which makes SQLite refuse
            // writes from every other connection for as long as lockHolder lives.
            QVERIFY(lockHolder && lockHolder->exec("BEGIN EXCLUSIVE"));
        } else {
            fileLock = std::make_unique<test::ReadOnlyFile>(file);
            // SQLite creates its journal beside the database, so the folder is made read-only
            // along with the file. Where the system does not enforce this the save would succeed,
            // and the row is skipped.
            folderLock = std::make_unique<test::ReadOnlyFile>(QFileInfo(file).absolutePath());
            if (!folderLock->isEnforced())
                QSKIP(qPrintable("read-only folders are not enforced here: " + folderLock->whyNot()));
        }
        fx->prompts.answer(PromptAnswer::Ok);
        fx->button("UniNappi")->click();
        QCOMPARE(fx->prompts.messages().size(), 1);
        QVERIFY(fx->prompts.messages().constFirst().startsWith("Korttia ei voitu tallentaa kortistoon"));
        QVERIFY2(fx->prompts.messages().constFirst().contains(reason),
                 qPrintable(fx->prompts.messages().constFirst()));
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Virhe!"));
        // A failed save must leave the card open with its text, so the user can try again and
        // loses nothing.
        verifyEditing(fx.get(), true);
        QCOMPARE(fx->boxText(1), QString("Tärkeä uusi teksti"));
    }

    // A card file the system will not let this program write is said when an edit would begin,
    // however it begins; nothing is typed into a card the file cannot keep, and browsing goes on.
    void aReadOnlyCardFileIsSaidWhenEditingBegins_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("typing into the title") << "type";
        QTest::newRow("Uusi kortti") << "new";
        QTest::newRow("a formatting command") << "bold";
        QTest::newRow("a paste") << "paste";
    }

    void aReadOnlyCardFileIsSaidWhenEditingBegins()
    {
        QFETCH(QString, how);
        // Built by hand because the file must be read-only before the window opens it; open()
        // would start the window on a writable file. The rows are read beforehand as well, for the
        // comparison at the end.
        fx = std::make_unique<MainWindowFixture>();
        file = fx->env.makeCardFile("Kortit.crf", QStringList{"Kissa", "Koira"});
        const QList<QStringList> before = test::TestEnvironment::rowsOf(file);
        const test::ReadOnlyFile readOnly(file);
        if (!readOnly.isEnforced())
            QSKIP(qPrintable("read-only files are not enforced here: " + readOnly.whyNot()));
        QVERIFY(fx->start(file));
        QApplication::setActiveWindow(fx->window.get());
        fx->prompts.answer(PromptAnswer::Ok);
        if (how == "type") {
            type(fx->box(1), "x");
        } else if (how == "new") {
            fx->button("UniNappi")->click();
        } else if (how == "bold") {
            fx->box(1)->selectAll();
            fx->action(Command::Bold)->trigger();
        } else {
            QApplication::clipboard()->setText("liitetty");
            fx->box(1)->setFocus();
            fx->action(Command::PasteSelection)->trigger();
        }
        // One message per attempt. A second one would mean that the refused edit was tried again,
        // for instance by the formatting or paste command after the session said no.
        QCOMPARE(fx->prompts.messages().size(), 1);
        const QString said = fx->prompts.messages().constFirst();
        QVERIFY2(said.startsWith("Kortistoa ei voi muuttaa, se on vain luettavissa:\n" + file),
                 qPrintable(said));
        QVERIFY2(said.contains("Tiedosto on kirjoitussuojattu. Kortteja voi selata"), qPrintable(said));
        QCOMPARE(fx->prompts.asked().constFirst().title, QString("Huom!"));
        verifyBrowse(fx.get());
        QCOMPARE(fx->boxText(1), QString("Kissa"));
        // A refused edit must not leave the navigator blocked; the next card can still be shown.
        QVERIFY(fx->session().navigator().moveNext());
        QCOMPARE(fx->boxText(1), QString("Koira"));
        QCOMPARE(test::TestEnvironment::rowsOf(file), before);
    }

    // A card file whose own schema calls a function the program lacks refuses the save; the
    // message names the schema and the function, not a read-only file.
    void aSchemaCallingAMissingFunctionIsNamedAtTheSave()
    {
        fx = std::make_unique<MainWindowFixture>();
        // The CHECK constraint runs on every insert, so the helper is given the name "foo" to make
        // the first row storable at all. The program's own connection has no such function.
        file =
            test::DatabaseFiles::makeWithFunction(fx->env, "Kortit.crf",
                                                  "CREATE TABLE tietoa (Sana TEXT CHECK(foo(Sana)), Tietoa "
                                                  "TEXT, \"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT);"
                                                  "INSERT INTO tietoa (Sana) VALUES ('Kissa');",
                                                  "foo");
        QVERIFY(!file.isEmpty());
        QVERIFY(fx->start(file));
        QApplication::setActiveWindow(fx->window.get());
        const QList<QStringList> before = test::TestEnvironment::rowsOf(file);
        fx->box(1)->setFocus();
        QTest::keyClick(fx->box(1), Qt::Key_End);
        type(fx->box(1), "nkello");
        // The edit itself begins normally. The missing function shows up when the row is written,
        // so the refusal comes at the save and not earlier.
        verifyEditing(fx.get(), false);
        fx->prompts.answer(PromptAnswer::Ok);
        fx->button("UniNappi")->click();
        QCOMPARE(fx->prompts.messages().size(), 1);
        const QString said = fx->prompts.messages().constFirst();
        QVERIFY2(said.startsWith("Korttia ei voitu tallentaa kortistoon"), qPrintable(said));
        QVERIFY2(
            said.contains("Tiedoston rakenne (sen tarkistus, hakemisto tai oletusarvo) käyttää funktiota, "
                          "jota Mirvanossa ei ole"),
            qPrintable(said));
        QVERIFY2(said.contains("foo"), qPrintable(said));
        // The file can be written, so blaming write protection would send the user looking in the
        // wrong place.
        QVERIFY2(!said.contains("kirjoitussuojattu"), qPrintable(said));
        verifyEditing(fx.get(), false);
        QCOMPARE(fx->boxText(1), QString("Kissankello"));
        QCOMPARE(test::TestEnvironment::rowsOf(file), before);
    }

    void savingACardChangedInAnotherWindow_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::newRow("keep this window's version") << PromptAnswer::Yes;
        QTest::newRow("take the stored version") << PromptAnswer::No;
        QTest::newRow("go on editing") << PromptAnswer::Cancel;
    }

    void savingACardChangedInAnotherWindow()
    {
        QFETCH(PromptAnswer, answer);
        test::BoundSession other;
        // From here the stored row and the edited card differ, and the save has to ask which of
        // them wins.
        const QList<QStringList> savedThere = typeWhileAnotherWindowSaves(other);
        QVERIFY(!savedThere.isEmpty());

        fx->prompts.answer(answer);
        fx->button("UniNappi")->click();

        QCOMPARE(fx->prompts.messages().size(), 1);
        QVERIFY(fx->prompts.messages().constFirst().startsWith("Korttia on muutettu toisessa ikkunassa"));
        QCOMPARE(fx->prompts.asked().constFirst().buttons, PromptButtons::YesNoCancel);
        // Yes stores this window's card as a whole, so the body saved by the other session is
        // replaced too, even though just the title was typed here.
        if (answer == PromptAnswer::Yes) {
            verifyBrowse(fx.get());
            QVERIFY(storedTitle(file, 0).contains("Kissankello"));
            // The card is stored as this window shows it.
            QCOMPARE(test::TestEnvironment::rowsOf(file).at(0).at(1), fx->box(2)->value());
        } else if (answer == PromptAnswer::No) {
            verifyBrowse(fx.get());
            QCOMPARE(test::TestEnvironment::rowsOf(file), savedThere);
            QCOMPARE(fx->boxText(1), QString("Kissa"));
            QCOMPARE(fx->boxText(2), QString("Toisen teksti"));
        } else {
            // Cancel writes nothing: the file keeps the other session's rows and the typed title
            // stays on screen for a later decision.
            verifyEditing(fx.get(), false);
            QCOMPARE(test::TestEnvironment::rowsOf(file), savedThere);
            QCOMPARE(fx->boxText(1), QString("Kissankello"));
        }
    }

    void cancelWithoutChangesKeepsTheOtherWindowsSave()
    {
        open({"Kissa"});
        // Another window on the same card file.
        test::BoundSession other;
        QVERIFY(other.session.open(file));
        // The edit starts but nothing is typed. If cancelling wrote the old texts back, it would
        // undo the title saved by the other session, so the rows must match that save and no
        // question may be asked.
        QVERIFY(fx->session().beginEdit());
        QVERIFY(other.session.beginEdit());
        other.title.setText(test::TestEnvironment::rtfOf("Toisen otsikko"));
        QVERIFY(other.session.save());
        const QList<QStringList> savedThere = test::TestEnvironment::rowsOf(file);
        fx->button("UniPoista")->click();
        verifyBrowse(fx.get());
        QVERIFY(fx->prompts.asked().isEmpty());
        QCOMPARE(test::TestEnvironment::rowsOf(file), savedThere);
    }

    void cancelAfterAnotherWindowsSaveShowsThatSave()
    {
        test::BoundSession other;
        const QList<QStringList> savedThere = typeWhileAnotherWindowSaves(other);
        QVERIFY(!savedThere.isEmpty());

        fx->prompts.answer(PromptAnswer::Ok);
        fx->button("UniPoista")->click();

        // Nothing to choose: the edit is gone and the other window's save stays.
        QCOMPARE(fx->prompts.asked().size(), 1);
        QCOMPARE(fx->prompts.asked().constFirst().buttons, PromptButtons::Ok);
        QVERIFY(fx->prompts.messages().constFirst().contains("Muokkaus peruttiin"));
        // The window must reload the card and not return to the texts it had when the edit began,
        // since the body has changed in the file since then.
        verifyBrowse(fx.get());
        QCOMPARE(test::TestEnvironment::rowsOf(file), savedThere);
        QCOMPARE(fx->boxText(1), QString("Kissa"));
        QCOMPARE(fx->boxText(2), QString("Toisen teksti"));
    }

    void savingACardDeletedInAnotherWindow_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::newRow("store the text as a new card") << PromptAnswer::Yes;
        QTest::newRow("drop the text") << PromptAnswer::No;
        QTest::newRow("go on editing") << PromptAnswer::Cancel;
    }

    void savingACardDeletedInAnotherWindow()
    {
        QFETCH(PromptAnswer, answer);
        open({"Kissa", "Koira"});
        // Another window on the same card file.
        test::BoundSession other;
        QVERIFY(other.session.open(file));
        fx->box(1)->setFocus();
        QTest::keyClick(fx->box(1), Qt::Key_End);
        type(fx->box(1), "nkello");
        // The other session shows the first card after opening, so "Kissa" is deleted and "Koira"
        // is the one row left while this window still edits "Kissa".
        QVERIFY(other.session.deleteShownCard());

        fx->prompts.answer(answer);
        fx->button("UniNappi")->click();

        QCOMPARE(fx->prompts.messages().size(), 1);
        QVERIFY(fx->prompts.messages().constFirst().startsWith("Kortti on poistettu toisessa ikkunassa"));
        const QList<QStringList> rows = test::TestEnvironment::rowsOf(file);
        // Cancel adds no row and keeps the edit open, so the text is still there although its card
        // is gone from the file.
        if (answer == PromptAnswer::Cancel) {
            verifyEditing(fx.get(), false);
            QCOMPARE(fx->boxText(1), QString("Kissankello"));
            QCOMPARE(rows.size(), 1);
            return;
        }
        verifyBrowse(fx.get());
        if (answer == PromptAnswer::Yes) {
            QCOMPARE(rows.size(), 2);
            // The rescued text is stored as a new card after "Koira", at index 1, and becomes the
            // shown card.
            QVERIFY(storedTitle(file, 1).contains("Kissankello"));
            QCOMPARE(fx->boxText(1), QString("Kissankello"));
        } else {
            QCOMPARE(rows.size(), 1);
            QCOMPARE(fx->boxText(1), QString("Koira"));
        }
    }

    // A field the reader cannot read whole shows a notice and is stored over only with consent.
    void partlyReadFieldIsStoredOverOnlyWithConsent()
    {
        fx = std::make_unique<MainWindowFixture>();
        file = fx->env.makeCardFile("Kortit.crf", QStringList{"Kissa"});
        // The 600 nested groups go deeper than the reader follows, so "piilossa" cannot be shown,
        // yet the braces balance and the field is valid RTF. It is stored before the window
        // starts, so the box meets it on first loading.
        QString deep = "{\\rtf1 alku " + QString(600, QLatin1Char('{')) + "piilossa" +
                       QString(600, QLatin1Char('}')) + "}";
        QVERIFY(storeRaw(file, 1, "Tietoa", deep));
        QVERIFY(fx->start(file));
        QApplication::setActiveWindow(fx->window.get());
        QVERIFY(!fx->box(2)->readNotice().isEmpty());
        QVERIFY(fx->box(2)->findChild<QLabel*>("readNotice")->isVisible());

        fx->box(2)->setFocus();
        QTest::keyClick(fx->box(2), Qt::Key_End);
        type(fx->box(2), " lisays");
        fx->prompts.answer(PromptAnswer::No);
        fx->button("UniNappi")->click();
        QCOMPARE(fx->prompts.messages().size(), 1);
        QVERIFY(fx->prompts.messages().constFirst().startsWith("Kortilla on tekstiä, jota ei voitu lukea"));
        verifyEditing(fx.get(), false);
        // After No the field must still be the exact original, including the part that was never
        // shown.
        QCOMPARE(test::TestEnvironment::rowsOf(file).at(0).at(1), deep);

        fx->prompts.answer(PromptAnswer::Yes);
        fx->button("UniNappi")->click();
        verifyBrowse(fx.get());
        // With consent the field is replaced by what the box holds, and the unread part goes with
        // the old text.
        QVERIFY(rtf::plainText(test::TestEnvironment::rowsOf(file).at(0).at(1).toUtf8()).endsWith("lisays"));
    }

    void openingAnotherCardFileSavesTheEditedCardFirst()
    {
        open({"Vanha"});
        // The cursor stands at the start, so the title becomes "Muutettu Vanha" and the card is in
        // edit state when the other file is chosen.
        type(fx->box(1), "Muutettu ");
        const QString other = fx->env.makeCardFile("Toinen.crf", QStringList{"Toisen kortti"});
        fx->prompts.answerFile(other);
        fx->window->cardFiles().openWithDialog();
        // The member still names the first card file, so this reads back the card that was being
        // edited when the window moved on.
        QVERIFY(storedTitle(file, 0).contains("Muutettu"));
        verifyBrowse(fx.get());
        QCOMPARE(fx->boxText(1), QString("Toisen kortti"));
    }
};

// As the class has Q_OBJECT and lives in a .cpp file, its generated .moc file must be included
// after the declaration.
MIRVANO_TEST_MAIN(TestEditMode)
#include "tst_editmode.moc"
