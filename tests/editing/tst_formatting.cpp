/*
 * Drives character formatting, letter case and the text margin of card boxes through a complete
 * main window, by direct calls, menu actions, toolbar clicks and key presses. Each test starts
 * with open(), which puts a new window on a small card file into the shared fx. It then gives a
 * box the focus and usually a selection, runs a command, and reads the result back from the box,
 * the session or the settings. Answers to dialogs are queued in fx->prompts before the command
 * that asks for them. cleanup() drops the window, so no state passes from one test to the next
 * through fx.
 */
#include "cards/navigatorbar.h"
#include "editing/formatting.h"
#include "editing/richtextbox.h"
#include "editing/selectionformat.h"
#include "mainwindowfixture.h"
#include "testmain.h"
#include "ui/commandregistry.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;

namespace {
// True when the characters between the two positions are bold throughout; positions lie between
// characters, so 0 to 5 covers the first five. Any weight above Normal counts as bold. The cursor
// is a separate one on the document, so checking leaves the user's selection in the box alone.
bool allBold(RichTextBox* box, int from, int to)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return SelectionFormat::whole(cursor,
                                  [](const QTextCharFormat& f) { return f.fontWeight() > QFont::Normal; });
}

void select(RichTextBox* box, int from, int to)
{
    // textCursor() hands out a copy, so the selection reaches the box only with setTextCursor().
    // The anchor stays at from and the caret ends at to.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}
} // namespace

class TestFormatting : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;
    QString file;
    // Valid only after open(), as it goes through fx.
    Formatting& fmt() { return fx->window->formatting(); }

    void open(const QStringList& titles)
    {
        // The fixture comes first because its env makes the card file.
        fx = std::make_unique<MainWindowFixture>();
        file = fx->env.makeCardFile("Kortit.crf", titles);
        // With no titles the file is made from an empty list of card rows, and that path is the
        // one opened. Naming the list type picks the overload.
        if (titles.isEmpty())
            file = fx->env.makeCardFile("Kortit.crf", QList<test::CardRow>{});
        QVERIFY(fx->start(file));
        // QApplication::focusWidget() belongs to the active window, so without this a setFocus()
        // on a box would not count as the application's focus.
        QApplication::setActiveWindow(fx->window.get());
    }

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, also when the test has failed.
    // The window is gone before the macro runs, so the check can't use fx.
    void cleanup()
    {
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void boldOnAMixedSelectionMakesAllBoldThenAllPlain()
    {
        open({"Hyvää Päivää"});
        fx->box(1)->setFocus();
        // Only "Hyvää" becomes bold here, which leaves the twelve-character selection below mixed.
        select(fx->box(1), 0, 5);
        fmt().toggleBold();
        // Formatting alone starts an edit: the button turns into the save button and the navigator
        // is disabled meanwhile.
        QVERIFY(fx->session().isEditing());
        QCOMPARE(fx->button("UniNappi")->text(), QString("&Tallenna"));
        QVERIFY(!fx->widget<NavigatorBar>("Data1")->isEnabled());
        QVERIFY(allBold(fx->box(1), 0, 5));
        select(fx->box(1), 0, 12);
        QVERIFY(!allBold(fx->box(1), 0, 12));
        // The mixed selection goes bold as a whole; only the next toggle, which finds everything
        // bold, makes it plain.
        fmt().toggleBold();
        QVERIFY(allBold(fx->box(1), 0, 12));
        fmt().toggleBold();
        QTextCursor cursor(fx->box(1)->document());
        cursor.select(QTextCursor::Document);
        QVERIFY(SelectionFormat::whole(
            cursor, [](const QTextCharFormat& c) { return c.fontWeight() <= QFont::Normal; }));
    }

    void menuShortcutsWinOverTheBoxesOwnKeys()
    {
        open({"Pikanäppäin"});
        fx->box(1)->setFocus();
        select(fx->box(1), 0, 4);
        // In browse mode Ctrl+A is "Avaa...", not the box's select-all.
        fx->prompts.cancelFile();
        QTest::keyClick(fx->box(1), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(fx->prompts.asked().size(), 1);
        QCOMPARE(fx->prompts.asked().constFirst().title, QString("Avaa kortisto"));
        // Had the box handled Ctrl+A itself, the selection would now be the whole "Pikanäppäin".
        QCOMPARE(fx->box(1)->textCursor().selectedText(), QString("Pika"));
        QTest::keyClick(fx->box(1), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(fx->session().isEditing());
        QVERIFY(allBold(fx->box(1), 0, 4));
    }

    void italicAndUnderlineThroughTheMenu_data()
    {
        // The command travels as an int and is cast back to Command in the test.
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("which"); // 0 italic, 1 underline
        QTest::newRow("italic") << int(Command::Italic) << 0;
        QTest::newRow("underline") << int(Command::Underline) << 1;
    }

    void italicAndUnderlineThroughTheMenu()
    {
        QFETCH(int, item);
        QFETCH(int, which);
        open({"Kala"});
        fx->box(1)->setFocus();
        select(fx->box(1), 0, 4);
        fx->action(Command(item))->trigger();
        QTextCursor cursor(fx->box(1)->document());
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        QVERIFY(SelectionFormat::whole(cursor, [which](const QTextCharFormat& c) {
            return which == 0 ? c.fontItalic() : c.fontUnderline();
        }));
    }

    // Without a card, the toggle is spent on starting a new one: the mode becomes AddingCard, but
    // the typing format of the box stays plain.
    void boldOnAnEmptyCardFileStartsANewCardOnly()
    {
        open({});
        fx->box(1)->setFocus();
        fmt().toggleBold();
        QVERIFY((fx->mode() == CardMode::AddingCard));
        QVERIFY(!fx->box(1)->currentCharFormat().font().bold());
    }

    // Unlike bold, the case commands start neither a new card nor an edit when there is no card.
    void caseCommandsOnAnEmptyCardFileDoNothing()
    {
        open({});
        fx->box(1)->setFocus();
        fmt().lowerCaseSelection();
        fmt().upperCaseSelection();
        QVERIFY(!fx->session().isEditing());
        QVERIFY(!(fx->mode() == CardMode::AddingCard));
    }

    void upperAndLowerCaseOnFinnishText()
    {
        open({"Hyvää Päivää Åke"});
        fx->box(1)->setFocus();
        // Positions 0 to 12 end before the space in front of "Åke", so that word keeps its case.
        // The later range, 6 to 16, takes in the second and third words and leaves "HYVÄÄ" in
        // capitals.
        select(fx->box(1), 0, 12);
        fmt().upperCaseSelection();
        QCOMPARE(fx->boxText(1), QString("HYVÄÄ PÄIVÄÄ Åke"));
        QVERIFY(fx->session().isEditing());
        select(fx->box(1), 6, 16);
        fmt().lowerCaseSelection();
        QCOMPARE(fx->boxText(1), QString("HYVÄÄ päivää åke"));
    }

    void commandsNeedTheFocusInACardBox()
    {
        open({"Kala"});
        fx->widget<QComboBox>("Combo1")->setFocus();
        // Makes sure the focus really moved to the combo box; if it had stayed in a card box, the
        // checks below would test something else.
        QCOMPARE(QApplication::focusWidget(), fx->widget<QComboBox>("Combo1"));
        fx->widget<ToolbarImage>("iMuotoile")->click();
        QVERIFY(!fx->session().isEditing());
        // The font command enters edit mode first, then finds no box and opens no dialog.
        fmt().chooseSelectionFont();
        QVERIFY(fx->session().isEditing());
        QCOMPARE(fx->prompts.asked().size(), 0);
    }

    void colourAppliesAndBecomesTheDialogColour()
    {
        open({"Punainen"});
        fx->box(1)->setFocus();
        select(fx->box(1), 0, 8);
        fx->prompts.answerColour(QColor(200, 10, 10));
        fx->widget<ToolbarImage>("iVari")->click();
        QCOMPARE(fx->window->formatting().dialogColour(), QColor(200, 10, 10));
        QTextCursor cursor(fx->box(1)->document());
        // Without a selection, charFormat() describes the character before the cursor, so position
        // 3 reads the third letter.
        cursor.setPosition(3);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(200, 10, 10));
        // A cancelled dialog changes nothing.
        fx->prompts.answerColour(QColor());
        // The default QColor queued above is invalid, which stands for a cancelled dialog.
        fx->widget<ToolbarImage>("iVari")->click();
        QCOMPARE(fx->window->formatting().dialogColour(), QColor(200, 10, 10));
    }

    // The two formats that only the toolbar shows have keys: the size menu pops up under its image
    // and the arrows choose a size; the colour opens the colour dialog. From each card box, browsing
    // or editing.
    void keysReachTheSizeMenuAndTheColour_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("editing");
        // This row doesn't call beginEdit(), yet the test ends by expecting EditingCard for it
        // too, so formatting has to enter edit mode by itself.
        QTest::newRow("title, browsing") << 1 << false;
        QTest::newRow("body, editing") << 2 << true;
        QTest::newRow("source, editing") << 3 << true;
    }
    void keysReachTheSizeMenuAndTheColour()
    {
        QFETCH(int, box);
        QFETCH(bool, editing);
        open({"Otsikko"});
        fx->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->window.get()));
        if (editing)
            QVERIFY(fx->session().beginEdit());
        RichTextBox* target = fx->box(box);
        // Gives whichever box the row names the same four letters, so the selection 0 to 4 covers
        // its whole text.
        target->setText("Sana");
        target->setFocus();
        select(target, 0, 4);

        QMenu* sizes = fx->window->commands().menu(Command::FontSizePopup);
        QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        // Retries while events are processed, since the popup need not be visible the moment the
        // key click returns.
        QTRY_VERIFY(sizes->isVisible());
        const QWidget* image = fx->widget("iKoko");
        // Both sides are screen coordinates: the menu's top left corner meets the bottom left
        // corner of the image.
        QCOMPARE(sizes->pos(), image->mapToGlobal(image->rect().bottomLeft()));
        // Opened by its key, the menu stands on 8; then 10, 12.
        QCOMPARE(sizes->activeAction(), fx->window->commands().action(Command::FontSize8));
        // The keys go to the menu, not the box. Two steps down from 8 reach 12, which Return then
        // applies.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(sizes, Qt::Key_Down);
        QTest::keyClick(sizes, Qt::Key_Return);
        QTRY_VERIFY(!sizes->isVisible());
        QTextCursor cursor(target->document());
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().fontPointSize(), 12.0);

        fx->prompts.answerColour(QColor(0, 120, 0));
        QTest::keyClick(target, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(0, 120, 0));
        QCOMPARE(fx->mode(), CardMode::EditingCard);
    }

    // "Koko..." of the Muokkaa menu opens the sizes where the toolbar image stands, and
    // "Väri..." the colour dialog, both for the selection of the box the user was in.
    void colourAndSizeRunFromTheEditMenu()
    {
        open({"Otsikko"});
        fx->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->window.get()));
        RichTextBox* target = fx->box(2);
        target->setText("Sana");
        target->setFocus();
        select(target, 0, 4);
        QMenu* edit = fx->window->commands().menu(Command::EditMenu);
        // Opens the menu with Alt+M and picks the item with Return, so the command runs while a
        // menu is closing, as it does for a user. A plain trigger() would not show whether the box
        // and its selection survive that.
        const auto choose = [&](Command command) {
            QTest::keyClick(target, Qt::Key_M, Qt::AltModifier);
            QTRY_VERIFY(edit->isVisible());
            edit->setActiveAction(fx->window->commands().action(command));
            QTest::keyClick(edit, Qt::Key_Return);
            QTRY_VERIFY(!edit->isVisible());
        };
        choose(Command::ChooseFontSize);
        QMenu* sizes = fx->window->commands().menu(Command::FontSizePopup);
        QTRY_VERIFY(sizes->isVisible());
        const QWidget* image = fx->widget("iKoko");
        QCOMPARE(sizes->pos(), image->mapToGlobal(image->rect().bottomLeft()));
        // An open popup takes the keyboard, so it has to go before Alt+M is sent again. Closing it
        // chooses no size.
        sizes->close();
        fx->prompts.answerColour(QColor(0, 120, 0));
        choose(Command::SelectionColour);
        QTextCursor cursor(target->document());
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(0, 120, 0));
    }

    void sizeMenuSetsThePointSize()
    {
        open({"Iso"});
        fx->box(1)->setFocus();
        select(fx->box(1), 0, 3);
        fx->action(Command::FontSize18)->trigger();
        QTextCursor cursor(fx->box(1)->document());
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().fontPointSize(), 18.0);
    }

    void fontDialogIsPreparedFromTheSelectionAndApplied()
    {
        open({"Fontti"});
        fx->box(1)->setFocus();
        select(fx->box(1), 0, 6);
        // Sets italic beforehand, so that the dialog's italic = false has something to clear.
        fmt().toggleItalic();
        FontChoice chosen;
        chosen.family = "DejaVu Serif";
        chosen.pointSize = 14;
        chosen.bold = true;
        chosen.italic = false;
        chosen.underline = true;
        chosen.colour = QColor(0, 0, 128);
        fx->prompts.answerFont(chosen);
        fmt().chooseSelectionFont();
        QTextCursor cursor(fx->box(1)->document());
        cursor.setPosition(3);
        const QTextCharFormat c = cursor.charFormat();
        QCOMPARE(c.fontPointSize(), 14.0);
        QVERIFY(c.fontWeight() > QFont::Normal);
        QVERIFY(!c.fontItalic());
        QVERIFY(c.fontUnderline());
        QCOMPARE(c.foreground().color(), QColor(0, 0, 128));
        // A colour chosen in the font dialog is remembered as the dialog colour, just as with the
        // colour command.
        QCOMPARE(fx->window->formatting().dialogColour(), QColor(0, 0, 128));
    }

    void marginPromptInsistsOnAtLeast1000()
    {
        open({"A"});
        // Answers are queued in the order of the prompts: 500 is too small and brings the warning,
        // the cancelled input brings it again, 12000 is accepted, and No declines saving. That
        // makes six prompts, with inputs at indexes 0, 2 and 4, warnings at 1 and 3, and the save
        // question at 5.
        fx->prompts.answerText("500");
        fx->prompts.answer(PromptAnswer::Ok);
        fx->prompts.cancelInput();
        fx->prompts.answer(PromptAnswer::Ok);
        fx->prompts.answerText("12000");
        fx->prompts.answer(PromptAnswer::No);
        fmt().setTextMargin();
        QCOMPARE(fx->prompts.unexpected(), 0);
        const auto& asked = fx->prompts.asked();
        QCOMPARE(asked.size(), 6);
        QCOMPARE(asked[0].title, QString("Aseta marginaali"));
        QCOMPARE(asked[0].proposed, QString("10080"));
        QCOMPARE(asked[1].text, QString("1000 on pienin mahdollinen arvo!"));
        QCOMPARE(asked[1].title, QString("Mirvano v5.0"));
        QCOMPARE(asked[3].text, QString("1000 on pienin mahdollinen arvo!"));
        QCOMPARE(asked[5].title, QString("Tallennetaanko?"));
        // The margin takes effect in the box even though saving was declined; the fallback
        // "<absent>" coming back shows that no value was stored.
        QCOMPARE(fx->box(2)->rightMarginTwips(), 12000);
        QCOMPARE(fx->settings.read("muut", "marginaali", "<absent>"), QString("<absent>"));
    }

    void marginSavedWhenTheUserAgrees()
    {
        open({"A"});
        // The space between the digits is accepted: the box gets 15000, and the setting is written
        // without the space.
        fx->prompts.answerText("15 000");
        fx->prompts.answer(PromptAnswer::Yes);
        fmt().setTextMargin();
        QCOMPARE(fx->box(2)->rightMarginTwips(), 15000);
        QCOMPARE(fx->settings.read("muut", "marginaali"), QString("15000"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included here, after the
// class definition.
MIRVANO_TEST_MAIN(TestFormatting)
#include "tst_formatting.moc"
