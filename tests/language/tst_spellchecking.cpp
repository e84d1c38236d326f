/*
 * Drives the whole main window through a fixture and checks the underlines, the spelling menu, the
 * personal word list and the on/off setting as a user meets them. Tests other than the sample
 * file's begin with start(), which opens a two-card file and waits in settle() until the boxes
 * have no words left to judge; the helpers then click and find the menu. The fixture pointer is
 * the state the tests share, and cleanup() drops it after each one. A test that needs another
 * dictionary folder has to set it before the window starts.
 */
#include "accessibletree.h"
#include "editing/richtextbox.h"
#include "language/personalwordlist.h"
#include "language/spellchecking.h"
#include "language/spellunderline.h"
#include "language/voikko.h"
#include "mainwindowfixture.h"
#include "settings/settingswindow.h"
#include "templates/templateeditor.h"
#include "testmain.h"
#include "underlinedwords.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace mirvano;
using test::MainWindowFixture;
using test::underlinedWords;

namespace {
// Labels in the order of the actions, so a test can look for an item by what the user reads
// instead of by its object name.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList shown;
    for (const QAction* action : actions)
        shown << action->text();
    return shown;
}
} // namespace

// Spell checking in the main window and the template editor, with the installed dictionary and
// without one.
class TestSpellChecking : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;

    // The first card's three fields hold one misspelt word each: the title kävleyllä, the text and
    // the source kirjstoissa. In the default text kirjstoissa fills positions 16 to 26, where the
    // tests' positions 18 and 20 point, while position 3 lies in the correct first word.
    void start(const QString& text = QStringLiteral("Kirjastoissa on kirjstoissa kirjoja."))
    {
        fx = std::make_unique<MainWindowFixture>();
        QVERIFY(fx->start(fx->env.makeCardFile(
            "Oikeinkirjoitus.crf",
            QList<test::CardRow>{{"Otsikko kävleyllä", text, "Lähde kirjstoissa", "", ""},
                                 {"Toinen kortti", "kaikki hyvin", "", "", ""}})));
        settle();
    }
    // settle() comes through here without a dictionary as well, so each box must have its
    // underline object even then.
    SpellUnderline& underlineOf(int box) { return *fx->window->spelling().underlineOf(*fx->box(box)); }
    // Lets the window paint and the passes it starts run out.
    void settle()
    {
        // Painting starts the passes, so events have to run before hasPendingWords() can tell
        // anything; asked earlier, it could be false only because no pass had begun.
        QCoreApplication::processEvents();
        for (int box = 1; box <= 3; ++box)
            QTRY_VERIFY(!underlineOf(box).hasPendingWords());
    }
    // Right-clicks the text box at the document position; the spelling menu, or nullptr.
    QMenu* rightClick(int box, int position)
    {
        RichTextBox* target = fx->box(box);
        QTextCursor cursor(target->document());
        cursor.setPosition(position);
        // cursorRect() answers in viewport coordinates, which is why the event goes to the
        // viewport and the global point is mapped from there.
        const QPoint at = target->cursorRect(cursor).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->viewport()->mapToGlobal(at));
        // sendEvent() delivers before it returns, so the menu must be up by the next line; a menu
        // running its own event loop would hold the test here until it closed.
        QApplication::sendEvent(target->viewport(), &event);
        return shownMenu(box);
    }
    QMenu* shownMenu(int box)
    {
        // A menu that has been closed may still be a child of the box, hence the visibility test
        // below.
        QMenu* menu = fx->box(box)->findChild<QMenu*>("spellMenu");
        return menu && menu->isVisible() ? menu : nullptr;
    }
    // Waits on box 2, the box whose menu the tests open.
    void closeMenu(QMenu* menu)
    {
        menu->close();
        QTRY_VERIFY(!shownMenu(2));
    }

private Q_SLOTS:
    void cleanup()
    {
        // The window goes first, while the dictionary folder it started with is still set. That
        // folder is static and would otherwise carry over into the next test.
        fx.reset();
        Voikko::setDictionaryFolder(QString());
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void aShownCardUnderlinesItsMisspeltWordsInEveryBox()
    {
        start();
        QCOMPARE(fx->mode(), CardMode::Browsing);
        QCOMPARE(underlinedWords(*fx->box(1)), QStringList{"kävleyllä"});
        QCOMPARE(underlinedWords(*fx->box(2)), QStringList{"kirjstoissa"});
        QCOMPARE(underlinedWords(*fx->box(3)), QStringList{"kirjstoissa"});
        // The next card shows its own words only.
        QVERIFY(fx->navigator().moveNext());
        // The new card puts new texts in the boxes. Until their passes have run out, an empty list
        // would prove nothing.
        settle();
        QCOMPARE(underlinedWords(*fx->box(1)), QStringList{});
        QCOMPARE(underlinedWords(*fx->box(2)), QStringList{});
    }

    // A card's text is stored as RTF, where an underline would be written as a control word. The
    // test edits and saves while two words are underlined, then reads the stored field back.
    void theUnderlineNeverReachesTheCardFile()
    {
        start();
        fx->box(2)->setFocus();
        QTest::keyClick(fx->box(2), Qt::Key_End);
        QTest::keyClicks(fx->box(2), " kirjstossa");
        QCOMPARE(fx->mode(), CardMode::EditingCard);
        // No settle() is needed before this: typing judges the paragraph as it changes.
        QCOMPARE(underlinedWords(*fx->box(2)), (QStringList{"kirjstoissa", "kirjstossa"}));
        fx->button("UniNappi")->click();
        QCOMPARE(fx->mode(), CardMode::Browsing);
        // Row 0 is the first card and column 1 its text, read from the file and not from the box.
        const QString stored = test::TestEnvironment::rowsOf(fx->session().cardFilePath()).at(0).at(1);
        QVERIFY(stored.contains("kirjstossa"));
        QVERIFY(!stored.contains("\\ulwave") && !stored.contains("\\ul"));
    }

    void aSuggestionReplacesTheWordAndKumoaBringsItBack()
    {
        start();
        QMenu* menu = rightClick(2, 20);
        QVERIFY(menu);
        const QList<QAction*> suggestions = menu->findChildren<QAction*>("spellSuggestion");
        // At most eight suggestions may show, and the best one has to be the menu's top item.
        QVERIFY(!suggestions.isEmpty() && suggestions.size() <= 8);
        QCOMPARE(menu->actions().first(), suggestions.first());
        QCOMPARE(suggestions.first()->text(), QString("kirjastoissa"));
        QVERIFY(texts(menu->actions()).contains("Lisää sanastoon"));
        QVERIFY(texts(menu->actions()).contains("Ohita kaikki"));
        // The word is written as typing writes: the card goes into edit mode first.
        suggestions.first()->trigger();
        QCOMPARE(fx->mode(), CardMode::EditingCard);
        QCOMPARE(fx->boxText(2), QString("Kirjastoissa on kirjastoissa kirjoja."));
        QCOMPARE(underlinedWords(*fx->box(2)), QStringList{});
        fx->box(2)->setFocus();
        QVERIFY(fx->action(Command::Undo)->isEnabled());
        fx->action(Command::Undo)->trigger();
        QCOMPARE(fx->boxText(2), QString("Kirjastoissa on kirjstoissa kirjoja."));
        // The underline follows the text back: with the old word restored, it is judged wrong
        // again at once.
        QCOMPARE(underlinedWords(*fx->box(2)), QStringList{"kirjstoissa"});
        // One step: nothing else to undo.
        QVERIFY(!fx->box(2)->document()->isUndoAvailable());
        closeMenu(menu);
    }

    // The first sight of the program: the sample card file does not underline the program's own
    // name, in any of the forms it is written in there.
    void theProgramsNameInTheSampleCardFileIsNotUnderlined()
    {
        fx = std::make_unique<MainWindowFixture>();
        // A copy in the test's own folder, so that the shared sample stays as it is.
        const QString sample = fx->env.path("esimerkki.crf");
        QVERIFY(QFile::copy(test::dataFolder() + "/esimerkki.crf", sample));
        // QFile::copy() carries the source's permissions over, so a read-only sample would give a
        // card file that cannot be written.
        QVERIFY(QFile::setPermissions(sample, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(fx->start(sample));
        QString shown;
        QStringList underlinedNames;
        int underlined = 0;
        // The first card is on show before any move, so it is read before moveNext() is asked; a
        // false answer ends the walk.
        do {
            settle();
            for (int box = 1; box <= 3; ++box) {
                // The newline closes each box's text, so a name standing last in a box is found by
                // the first of the forms below.
                shown += fx->boxText(box) + u'\n';
                const QStringList words = underlinedWords(*fx->box(box));
                underlined += int(words.size());
                for (const QString& word : words) {
                    if (word.startsWith("Mirvano"))
                        underlinedNames << word;
                }
            }
        } while (fx->navigator().moveNext());
        // The forms must really occur in the sample, or the empty list of underlined names would
        // prove nothing.
        for (const char* form : {"Mirvano\n", "Mirvanon ", "Mirvanoon!"})
            QVERIFY2(shown.contains(form), form);
        // The checker did judge these cards: other words unknown to Voikko are underlined.
        QVERIFY(underlined > 0);
        QVERIFY2(underlinedNames.isEmpty(), qPrintable(underlinedNames.join(u' ')));
    }

    // A screen reader reads the menu's items as they show: the suggestions first, by their words.
    void theMenuIsReadAsItShows()
    {
        start();
        QMenu* menu = rightClick(2, 20);
        QVERIFY(menu);
        const QStringList problems = test::accessibilityProblems(*menu);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(shown);
        QCOMPARE(shown->role(), QAccessible::PopupMenu);
        QStringList read;
        for (int i = 0; i < shown->childCount(); ++i) {
            QAccessibleInterface* item = shown->child(i);
            // Separators are children too, under another role. Skipping them here and among the
            // actions below keeps the two lists in step.
            if (item->role() == QAccessible::MenuItem)
                read << item->text(QAccessible::Name);
        }
        // The spelling items, above the box's own.
        QStringList spelling;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            spelling << action->text();
            if (action->objectName() == "ignoreAll")
                break;
        }
        // At least one suggestion, the item that adds the word and the one that ignores it.
        QVERIFY(spelling.size() >= 3);
        QCOMPARE(read.first(spelling.size()), spelling);
        QCOMPARE(read.first(), QString("kirjastoissa"));
        QCOMPARE(spelling.last(), QString("Ohita kaikki"));
        closeMenu(menu);
    }

    void theMenuOpensFromTheKeyboardAtTheTextCursor_data()
    {
        QTest::addColumn<bool>("shiftF10");
        QTest::newRow("the Menu key") << false;
        QTest::newRow("Shift+F10") << true;
    }
    void theMenuOpensFromTheKeyboardAtTheTextCursor()
    {
        QFETCH(bool, shiftF10);
        start();
        RichTextBox* box = fx->box(2);
        box->setFocus();
        QTextCursor cursor = box->textCursor();
        // Two letters into kirjstoissa, which starts at 16; the word has to be found from here and
        // not from the mouse pointer.
        cursor.setPosition(18);
        box->setTextCursor(cursor);
        if (shiftF10) {
            // Shift+F10 goes in as a key press that has to open the menu itself, while the Menu
            // key is played by a context menu event with the Keyboard reason, sent to the box and
            // not to its viewport.
            QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            const QPoint at = box->cursorRect().center();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
            QApplication::sendEvent(box, &event);
        }
        QMenu* menu = shownMenu(2);
        QVERIFY(menu);
        QCOMPARE(menu->actions().first()->text(), QString("kirjastoissa"));
        // Opening the menu is no edit; the card goes into edit mode only when a suggestion is
        // written.
        QCOMPARE(fx->mode(), CardMode::Browsing);
        closeMenu(menu);
    }

    void aCorrectWordGetsTheBoxesOwnMenu()
    {
        start();
        // nullptr says only that no spelling menu is up: position 3 is in Kirjastoissa, which is
        // spelt right.
        QVERIFY(!rightClick(2, 3));
    }

    void anAddedWordSurvivesARestart()
    {
        start();
        QMenu* menu = rightClick(2, 20);
        QVERIFY(menu);
        menu->findChild<QAction*>("addToWordList")->trigger();
        // Again without settle(): accepting a word has to clear its underlines at once.
        QCOMPARE(underlinedWords(*fx->box(2)), QStringList{});
        // The source box's same word passes too.
        QCOMPARE(underlinedWords(*fx->box(3)), QStringList{});
        QCOMPARE(fx->mode(), CardMode::Browsing);
        closeMenu(menu);
        // Read while the program still runs, so the word has to be on disk as soon as it is added,
        // not only at exit.
        QFile list(PersonalWordList::defaultPath());
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), QByteArray("kirjstoissa\n"));
        // Taken before restart(), since it is asked of the running session.
        const QString cardFile = fx->session().cardFilePath();
        fx->restart();
        QVERIFY(fx->start(cardFile));
        settle();
        QCOMPARE(underlinedWords(*fx->box(2)), QStringList{});
        // The title's error still shows, which proves that the checker runs after the restart and
        // that the empty list above is the word list's doing.
        QCOMPARE(underlinedWords(*fx->box(1)), QStringList{"kävleyllä"});
    }

    // Unlike an added word, an ignored one is kept in memory only: no word list file appears, and
    // the underline is back after a restart.
    void ohitaKaikkiLastsForTheRun()
    {
        start();
        QMenu* menu = rightClick(2, 20);
        QVERIFY(menu);
        menu->findChild<QAction*>("ignoreAll")->trigger();
        QCOMPARE(underlinedWords(*fx->box(2)), QStringList{});
        QCOMPARE(underlinedWords(*fx->box(3)), QStringList{});
        closeMenu(menu);
        QVERIFY(!QFile::exists(PersonalWordList::defaultPath()));
        const QString cardFile = fx->session().cardFilePath();
        fx->restart();
        QVERIFY(fx->start(cardFile));
        settle();
        QCOMPARE(underlinedWords(*fx->box(2)), QStringList{"kirjstoissa"});
    }

    void theSettingOffRemovesEveryUnderline()
    {
        start();
        QAction* item = fx->action(Command::SpellCheck);
        QVERIFY(item->isEnabled() && item->isCheckable() && item->isChecked());
        // Triggering a checkable action toggles it, so this turns the check off; the settings file
        // has to hold False right afterwards.
        item->trigger();
        QVERIFY(!fx->window->preferences().value().spellCheck);
        QCOMPARE(fx->settings.read("muut", "oikeinkirjoitus"), QString("False"));
        for (int box = 1; box <= 3; ++box)
            QCOMPARE(underlinedWords(*fx->box(box)), QStringList{});
        QVERIFY(!rightClick(2, 20));
        // Off it stays, across a restart, until turned on in the settings window.
        const QString cardFile = fx->session().cardFilePath();
        fx->restart();
        QVERIFY(fx->start(cardFile));
        QVERIFY(!fx->action(Command::SpellCheck)->isChecked());
        QCOMPARE(underlinedWords(*fx->box(2)), QStringList{});
        // The answer is set up before the action below opens the dialog, since the checks after
        // trigger() expect the dialog to be done with.
        fx->prompts.answerDialog([](QDialog& dialog) {
            auto* box = dialog.findChild<QCheckBox*>("oikeinkirjoitus");
            // If the check box is missing, greyed out or already checked, nothing is saved and the
            // checks after the dialog fail.
            if (!box || !box->isEnabled() || box->isChecked())
                return -1;
            box->setChecked(true);
            static_cast<SettingsWindow&>(dialog).save();
            return dialog.result();
        });
        fx->action(Command::Settings)->trigger();
        QVERIFY(fx->window->preferences().value().spellCheck);
        QVERIFY(fx->action(Command::SpellCheck)->isChecked());
        QCOMPARE(fx->settings.read("muut", "oikeinkirjoitus"), QString("True"));
        settle();
        QCOMPARE(underlinedWords(*fx->box(2)), QStringList{"kirjstoissa"});
    }

    void theTemplateEditorsBoxesAreChecked()
    {
        start();
        QStringList underlined;
        fx->prompts.answerDialog([&](QDialog& dialog) {
            auto& editor = static_cast<TemplateEditor&>(dialog);
            editor.show();
            auto* body = editor.findChild<RichTextBox*>("Text2");
            if (!body)
                return -1;
            body->setFocus();
            // What is typed replaces the template's own text, so the list can hold only words
            // typed here.
            body->selectAll();
            QTest::keyClicks(body, "mallin kirjstoissa");
            // Copied out while the editor is still open, for the comparison after it has closed.
            underlined = underlinedWords(*body);
            editor.reject();
            return editor.result();
        });
        fx->action(Command::ChangeTemplate)->trigger();
        QCOMPARE(underlined, QStringList{"kirjstoissa"});
    }

    void withoutTheDictionaryTheProgramWorksAsBefore()
    {
        QTemporaryDir empty;
        // Set before start(), so that the window starts with the empty folder.
        Voikko::setDictionaryFolder(empty.path());
        start();
        QVERIFY(!fx->window->spelling().isAvailable());
        QVERIFY(!fx->action(Command::SpellCheck)->isEnabled());
        // A missing dictionary must not make words wrong: nothing is underlined, and the misspelt
        // word gets no spelling menu.
        for (int box = 1; box <= 3; ++box)
            QCOMPARE(underlinedWords(*fx->box(box)), QStringList{});
        QVERIFY(!rightClick(2, 20));
        // Editing and saving go on as ever.
        fx->box(2)->setFocus();
        QTest::keyClick(fx->box(2), Qt::Key_End);
        QTest::keyClicks(fx->box(2), " kirjstossa");
        QCOMPARE(underlinedWords(*fx->box(2)), QStringList{});
        fx->button("UniNappi")->click();
        QCOMPARE(fx->mode(), CardMode::Browsing);
        QVERIFY(
            test::TestEnvironment::rowsOf(fx->session().cardFilePath()).at(0).at(1).contains("kirjstossa"));
        // The settings window greys the setting out and says why in one sentence.
        QString note;
        // Starts as false, so a dialog that never opened fails the test.
        bool greyed = false;
        fx->prompts.answerDialog([&](QDialog& dialog) {
            auto* box = dialog.findChild<QCheckBox*>("oikeinkirjoitus");
            auto* label = dialog.findChild<QLabel*>("oikeinkirjoitusHuom");
            greyed = box && !box->isEnabled();
            // isVisibleTo() asks whether the label would show along with the dialog, so the answer
            // does not hang on the dialog being on screen at this moment.
            note = label && label->isVisibleTo(&dialog) ? label->text() : QString();
            dialog.reject();
            return dialog.result();
        });
        fx->action(Command::Settings)->trigger();
        QVERIFY(greyed);
        QVERIFY(note.startsWith("Oikeinkirjoitusta ei voi tarkistaa"));
        // No full stop followed by a space, and one at the very end: together they hold the note
        // to one sentence.
        QVERIFY(!note.contains(". "));
        QVERIFY(note.endsWith(u'.'));
    }
};

MIRVANO_TEST_MAIN(TestSpellChecking)
#include "tst_spellchecking.moc"
