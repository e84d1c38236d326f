// The template editor and the chooser through the real windows, offscreen, with every
// question answered from a script.
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "readonlyfile.h"
#include "templaterows.h"
#include "templates/activetemplate.h"
#include "templates/templatebook.h"
#include "templates/templatechooser.h"
#include "templates/templateeditor.h"
#include "testisolation.h"
#include "testmain.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <functional>
#include <optional>

using namespace mirvano;
using namespace mirvano::test;

namespace {
using Steps = std::function<void(TemplateEditor&)>;

// Looks the control up by object name at any depth below the parent. A wrong name gives null,
// which the callers use at once, so the warning is what tells which name was not found.
template <class T = QWidget> T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromUtf8(name));
    if (!found)
        qWarning("no control named %s", name);
    return found;
}

QListWidget* list(TemplateEditor& e)
{
    return child<QListWidget>(e, "List1");
}

// Reads the texts in row order and keeps equal names apart, so a test can compare both the order
// and the duplicates.
QStringList listed(TemplateEditor& e)
{
    QStringList names;
    for (int i = 0; i < list(e)->count(); ++i)
        names << list(e)->item(i)->text();
    return names;
}

QString shownName(TemplateEditor& e)
{
    return child<QLabel>(e, "NimiMalli")->text();
}

// The number must be 1 to 3, as the names are indexed by number - 1: box(e, 3) takes names[2],
// which is "Text3".
RichTextBox* box(TemplateEditor& e, int number)
{
    const char* names[] = {"Text1", "Text2", "Text3"};
    return child<RichTextBox>(e, names[number - 1]);
}

// The row counts the list's entries, not the store's rows; the two differ once a blank name is
// left out of the list. The click goes to the viewport because an item view takes its mouse events
// there, and visualItemRect() is given in the viewport's coordinates.
void clickEntry(TemplateEditor& e, int row)
{
    QListWidget* l = list(e);
    const QRect place = l->visualItemRect(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, place.center());
}

// Calls the button's own click(), which sends no mouse event and does nothing on a disabled
// button.
void click(TemplateEditor& e, const char* button)
{
    child<QPushButton>(e, button)->click();
}

// Everything is selected first, so the first key replaces the old text instead of adding to it.
// The box has to be in the active window for the focus to take; runEditor() sees to that.
void typeInto(RichTextBox* target, const QString& text)
{
    target->setFocus();
    target->selectAll();
    QTest::keyClicks(target, text);
}

// Gives null without a warning when the name is wrong, unlike child().
QAction* menuItem(TemplateEditor& e, const char* name)
{
    return e.findChild<QAction*>(QString::fromUtf8(name));
}
} // namespace

// Each test gets a window and a program folder of its own from init(), drives the editor with
// steps inside runEditor(), and mostly reads the store back with TemplateRows afterwards. That way
// the checks cover what reached the file and not just what the window showed.
class TestTemplateEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;

    // Built from the current fixture at each call, so it can be used only between init() and
    // cleanup().
    QString store() const { return fx->env.programFolder() + "/mallit.mdb"; }

    // Opens the editor with "Vaihda mallia"; the steps run in the shown window and may close it
    // (else "Peruuta" does). answers queues the answers to the questions the steps cause.
    void runEditor(const Steps& steps, const std::function<void()>& answers = {})
    {
        // Set once the steps have returned. A failed check inside the steps returns from the steps
        // alone, so the editor is still closed and ran is still true; it stays false when the
        // command opened no editor, and the steps' checks would then have been skipped.
        bool ran = false;
        // The dialog's script is queued before the other answers because answers are given in
        // order and the editor itself is the first question. For the same reason asked()[0] is the
        // editor, and the questions from the steps start at asked()[1].
        fx->prompts.answerDialog([&](QDialog& dialog) {
            auto& editor = static_cast<TemplateEditor&>(dialog);
            // The script runs in place of the dialog's own event loop, so nothing else shows the
            // window.
            editor.show();
            // Focus, and the shortcuts that depend on it, work only in the active window; without
            // this hasFocus() and the Ctrl+K test would fail.
            QApplication::setActiveWindow(&editor);
            steps(editor);
            ran = true;
            // Steps that closed the window themselves must not close it twice. This close can
            // store edits and ask a question too, so the queued answers have to cover it.
            if (editor.isVisible())
                click(editor, "Command4");
            return editor.result();
        });
        if (answers)
            answers();
        // The trigger returns after the dialog's script has run, so the script may hold references
        // to this function's locals.
        fx->action(Command::ChangeTemplate)->trigger();
        QVERIFY(ran);
    }

private Q_SLOTS:
    void init()
    {
        // A new fixture means a new folder with the built template store, so templates changed by
        // one test do not reach the next.
        fx = std::make_unique<MainWindowFixture>();
        QVERIFY(fx->start());
    }
    void cleanup()
    {
        // The fixture goes first because its prompts report what was left unsettled when they end;
        // asked before that, the check would miss this test's own questions.
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void windowHasItsControlsAndMenus()
    {
        runEditor([this](TemplateEditor& e) {
            QCOMPARE(e.objectName(), QString("Form8"));
            QCOMPARE(e.windowTitle(), QString("Valmiit mallit"));
            QCOMPARE(child<QPushButton>(e, "Command3")->text(), QString("Aktivoi malli"));
            QCOMPARE(child<QPushButton>(e, "Command4")->text(), QString("Peruuta"));
            QCOMPARE(child<QPushButton>(e, "Command1")->text(), QString("Uusi malli"));
            QCOMPARE(child<QPushButton>(e, "Command2")->text(), QString("Poista malli"));
            QCOMPARE(child<QWidget>(e, "Data1")->accessibleName(), QString("Selaa malleja"));
            QCOMPARE(menuItem(e, "mKursivoi")->shortcut(), QKeySequence("Ctrl+K"));
            QCOMPARE(menuItem(e, "mVäri")->text(), QString("Fontti, Väri ja Koko"));
            // The five templates of the built store, in table order. The first is the one shown at
            // opening, and several tests below count on that.
            QCOMPARE(listed(e),
                     (QStringList{"Zazevadezirozo", "Kirja", "Resepti", "Osoite", "Muistiinpano"}));
            QCOMPARE(shownName(e), QString("Zazevadezirozo"));
            QCOMPARE(box(e, 1)->text(), QString("Otsikko"));
            // The boxes take the card boxes' background.
            QCOMPARE(box(e, 1)->palette().color(QPalette::Base), fx->box(1)->palette().color(QPalette::Base));
        });
    }

    void everyOpeningCommandOpensTheEditor()
    {
        const std::function<void()> ways[] = {[this] { fx->action(Command::ChangeTemplate)->trigger(); },
                                              [this] { fx->widget<ToolbarImage>("iMallit")->click(); }};
        for (const auto& open : ways) {
            // One answer for each opening, since an opening uses one up. Rejecting at once is
            // enough here: the test is about which dialog is asked for.
            fx->prompts.answerDialog([](QDialog& d) {
                d.reject();
                return d.result();
            });
            open();
            // For a dialog the recorded title is its object name, "Form8", and not the window
            // title "Valmiit mallit".
            QCOMPARE(fx->prompts.asked().constLast().title, QString("Form8"));
        }
    }

    void listShowsDuplicateNamesAndLeavesBlankOnesOut()
    {
        // Four rows give three entries: the blank name at store row 1 is left out, so entry 1 is
        // "Muu" from store row 2 and entry 2 is the second "Sama" from store row 3.
        QVERIFY(TemplateRows::set(store(), {{"Sama", "ensimmäinen", "", ""},
                                            {"   ", "tyhjänimi", "", ""},
                                            {"Muu", "muu", "", ""},
                                            {"Sama", "toinen", "", ""}}));
        runEditor([](TemplateEditor& e) {
            QCOMPARE(listed(e), (QStringList{"Sama", "Muu", "Sama"}));
            // A click on either of two equal names shows the first of them.
            clickEntry(e, 1);
            QCOMPARE(box(e, 1)->text(), QString("muu"));
            clickEntry(e, 2);
            QCOMPARE(box(e, 1)->text(), QString("ensimmäinen"));
            // Back to "Muu" first, so that the click on entry 0 has to bring "Sama" up again
            // instead of finding it already shown.
            clickEntry(e, 1);
            clickEntry(e, 0);
            QCOMPARE(box(e, 1)->text(), QString("ensimmäinen"));
            // The blank-named one is reached with the navigator's arrows; the list does not follow.
            QVERIFY(e.book().navigator().moveNext());
            // One step from store row 0 leads to store row 1, the row that has no entry in the
            // list.
            QCOMPARE(box(e, 1)->text(), QString("tyhjänimi"));
            QCOMPARE(list(e)->currentRow(), 0);
        });
    }

    void nameWithAnApostropheIsShownByItsEntry()
    {
        // An apostrophe ends a quoted text in a search criterion, so a lookup by name that put it
        // in as it stands would miss this row. It is the second row because the first is shown at
        // opening anyway and would prove nothing.
        QVERIFY(
            TemplateRows::set(store(), {{"Kirja", "kirja", "", ""}, {"O'Brien", "irlantilainen", "", ""}}));
        runEditor([](TemplateEditor& e) {
            clickEntry(e, 1);
            QCOMPARE(shownName(e), QString("O'Brien"));
            QCOMPARE(box(e, 1)->text(), QString("irlantilainen"));
        });
    }

    // A name is refused when it is nothing but blanks, yet blanks around other characters are kept
    // and stored. Three clicks on "Uusi malli" take the five answers queued below in turn.
    void newTemplateWithBlanksIsKeptAsTyped()
    {
        // The only template has a title and no text, so it also shows what an empty part becomes
        // when a new template is started.
        QVERIFY(TemplateRows::set(store(), {{"Eka", "Otsikko vain", "", ""}}));
        runEditor(
            [](TemplateEditor& e) {
                // Refused: all blanks, then cancelled.
                click(e, "Command1");
                QCOMPARE(listed(e), QStringList{"Eka"});
                click(e, "Command1");
                QCOMPARE(listed(e), QStringList{"Eka"});
                QCOMPARE(shownName(e), QString("Eka"));
                click(e, "Command1");
                QCOMPARE(listed(e), (QStringList{"Eka", "  Uusi malli "}));
                QCOMPARE(shownName(e), QString("  Uusi malli "));
                // The new template must not inherit the boxes of "Eka", and the title box has the
                // focus so that typing can start there.
                QVERIFY(box(e, 1)->text().isEmpty());
                QVERIFY(box(e, 1)->hasFocus());
                typeInto(box(e, 2), "Uuden teksti");
            },
            [this] {
                // Blanks and the message they cause, a cancel and its message, then the name that
                // is accepted.
                fx->prompts.answerText("   ");
                fx->prompts.answer(PromptAnswer::Ok);
                fx->prompts.cancelInput();
                fx->prompts.answer(PromptAnswer::Ok);
                fx->prompts.answerText("  Uusi malli ");
            });
        // Index 0 is the editor, 1 the first name question, 2 its message, 3 the cancelled
        // question, 4 its message and 5 the accepted question.
        const QList<ScriptedPrompts::Question>& asked = fx->prompts.asked();
        QCOMPARE(asked[1].text, QString("Kirjoita nimi mallille."));
        QCOMPARE(asked[1].title, QString("Valmiit mallit"));
        QCOMPARE(asked[2].text, QString("Mallin nimi ei voi olla tyhjä."));
        QCOMPARE(asked[2].title, QString("Mirvano v5.0"));
        // A cancelled question gets the same message as a blank name.
        QCOMPARE(asked[4].text, QString("Mallin nimi ei voi olla tyhjä."));
        const QList<TemplateRow> rows = TemplateRows::of(store());
        QCOMPARE(rows.size(), 2);
        // The shown template's empty text became "-" before the new one started.
        QCOMPARE(rows[0].title, QString("Otsikko vain"));
        QCOMPARE(rows[0].text, QString("-"));
        // The blanks at both ends reached the store untrimmed.
        QCOMPARE(rows[1].name, QString("  Uusi malli "));
        QCOMPARE(rows[1].text, QString("Uuden teksti"));
    }

    void dashFillsTheTitleWhenOnlyTheTextIsWritten()
    {
        // The reverse of the test above: here the title is the part that is missing.
        QVERIFY(TemplateRows::set(store(), {{"Eka", "", "Teksti vain", ""}}));
        runEditor([](TemplateEditor& e) { click(e, "Command1"); },
                  [this] { fx->prompts.answerText("Toka"); });
        const QList<TemplateRow> rows = TemplateRows::of(store());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].title, QString("-"));
        QCOMPARE(rows[0].text, QString("Teksti vain"));
        // The new template holds only its name: it is stored at the close.
        QCOMPARE(rows[1].name, QString("Toka"));
    }

    // The first template is the default one and is shown at opening, so the delete button meets it
    // without a click on the list. The refusal is a plain message, answered with OK, not a
    // question whether to delete.
    void defaultTemplateCannotBeDeleted()
    {
        runEditor(
            [](TemplateEditor& e) {
                click(e, "Command2");
                QCOMPARE(shownName(e), QString("Zazevadezirozo"));
            },
            [this] { fx->prompts.answer(PromptAnswer::Ok); });
        QCOMPARE(fx->prompts.messages(),
                 QStringList{"Tämä on Mirvano -ohjelman oletus malli, jota et voi postaa"});
        QCOMPARE(TemplateRows::namesOf(store()).size(), 5);
    }

    // Answering no keeps the template but does not leave the editor on it: the first template is
    // shown again, and what was typed before the question has to be stored all the same.
    void deleteAnsweredNoStoresEditsAndShowsTheFirst()
    {
        runEditor(
            [](TemplateEditor& e) {
                clickEntry(e, 2);
                QCOMPARE(shownName(e), QString("Resepti"));
                typeInto(box(e, 3), "Mummon keittokirja");
                click(e, "Command2");
                QCOMPARE(shownName(e), QString("Zazevadezirozo"));
                QCOMPARE(listed(e).size(), 5);
            },
            [this] { fx->prompts.answer(PromptAnswer::No); });
        QCOMPARE(fx->prompts.asked().constLast().text, QString("Poistetaanko malli"));
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Huom!"));
        QCOMPARE(fx->prompts.asked().constLast().buttons, PromptButtons::YesNo);
        const QList<TemplateRow> rows = TemplateRows::of(store());
        QCOMPARE(rows.size(), 5);
        // Row 2 is "Resepti", the template that was shown when the source was typed.
        QCOMPARE(rows[2].source, QString("Mummon keittokirja"));
    }

    void deleteLeavesTheNamesThatRemainWhicheverEntryWasSelected()
    {
        // The list is rebuilt, not cut at its selection index: the selection need not be the
        // template shown (the arrows do not move it).
        runEditor(
            [](TemplateEditor& e) {
                clickEntry(e, 1);
                QCOMPARE(shownName(e), QString("Kirja"));
                // Now the list still has "Kirja" selected at row 1 while the boxes show
                // "Muistiinpano", store row 4. A deletion that went by the selection would take
                // "Kirja".
                QVERIFY(e.book().navigator().moveLast());
                QCOMPARE(shownName(e), QString("Muistiinpano"));
                click(e, "Command2");
                QCOMPARE(listed(e), (QStringList{"Zazevadezirozo", "Kirja", "Resepti", "Osoite"}));
                // After a deletion the editor goes to the first template, as it does after a
                // refused one.
                QCOMPARE(shownName(e), QString("Zazevadezirozo"));
            },
            [this] { fx->prompts.answer(PromptAnswer::Yes); });
        // The store is read as well, since a list that looks right does not prove that the right
        // row was deleted.
        QCOMPARE(TemplateRows::namesOf(store()),
                 (QStringList{"Zazevadezirozo", "Kirja", "Resepti", "Osoite"}));
    }

    // The ways to leave an edited template: the cancel button, the window's close box, and a click
    // on another entry. The last one leaves the window open, and runEditor() closes it afterwards.
    void editsSurviveEveryClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Peruuta") << "Command4";
        QTest::newRow("close box") << "close";
        QTest::newRow("list click") << "list";
    }

    void editsSurviveEveryClose()
    {
        QFETCH(QString, how);
        runEditor([&](TemplateEditor& e) {
            clickEntry(e, 1);
            typeInto(box(e, 2), "Uusi kirjan teksti");
            if (how == "list")
                clickEntry(e, 0);
            else if (how == "close")
                e.close();
            else
                click(e, "Command4");
        });
        // "Peruuta" closes the window without undoing anything, so the text is in row 1, "Kirja",
        // in all three cases.
        QCOMPARE(TemplateRows::of(store())[1].text, QString("Uusi kirjan teksti"));
        // Nothing was activated.
        QVERIFY(!fx->window->activeTemplate().isActivated());
    }

    // A template store that refuses the write is said at the close; "Ei" keeps the window and the
    // typed text, "Kyllä" closes. A store removed or replaced while the editor is open would take
    // the edits with it (its connection writes into the file that was), so it refuses too.
    void aStoreThatRefusesTheEditsIsSaidAndTheWindowStays_data()
    {
        // Only the read-only case has a fixed reason to look for. The null text of the others is
        // contained in any message, so for them just the beginning of the message is checked.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only") << "read-only"
                                   << "kirjoitussuojattu";
        QTest::newRow("removed while open") << "removed" << QString();
        QTest::newRow("replaced by another copy while open") << "replaced" << QString();
    }
    void aStoreThatRefusesTheEditsIsSaidAndTheWindowStays()
    {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        // Read while the store is still whole, to compare with what is there at the end.
        const QList<test::TemplateRow> before = TemplateRows::of(store());
        const QString copy = fx->env.path("mallit-kopio.mdb");
        // Copied before the store is made read-only or removed: QFile::copy() takes the
        // permissions along, and a removed file could not be copied.
        QVERIFY(QFile::copy(store(), copy));
        // Holds the file read-only in the one case that needs it. It lasts to the end of the test
        // function, past the editor's close, and gives the permissions back before cleanup()
        // removes the folder.
        std::optional<test::ReadOnlyFile> readOnly;
        if (how == "read-only")
            readOnly.emplace(store());
        runEditor(
            [&](TemplateEditor& e) {
                // Done inside the steps, because the editor must have opened the store before it
                // disappears.
                if (how != "read-only")
                    QVERIFY(QFile::remove(store()));
                // The same rows at the same path, but another file than the one the editor opened.
                if (how == "replaced")
                    QVERIFY(QFile::copy(copy, store()));
                clickEntry(e, 1);
                typeInto(box(e, 2), "Uusi kirjan teksti");
                // The first close is answered with no: the window stays and so does the typed
                // text. The second is answered with yes and gives the edits up.
                click(e, "Command4");
                QVERIFY(e.isVisible());
                QVERIFY(box(e, 2)->text().contains("Uusi kirjan teksti"));
                click(e, "Command4");
                QVERIFY(!e.isVisible());
            },
            [this] {
                fx->prompts.answer(PromptAnswer::No);
                fx->prompts.answer(PromptAnswer::Yes);
            });
        const QStringList said = fx->prompts.messages();
        // Two closes, two messages: moving to "Kirja" and typing there said nothing.
        QCOMPARE(said.size(), 2);
        QVERIFY2(said[0].startsWith("Mallien muutoksia ei voitu tallentaa:\n" + store()),
                 qPrintable(said[0]));
        QVERIFY(said[0].contains(reason));
        // There is no file left to read back in this case.
        if (how == "removed")
            return;
        // The refused text must not have reached the store, nor the copy put in its place.
        const QList<test::TemplateRow> after = TemplateRows::of(store());
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i)
            QCOMPARE(after[i].text, before[i].text);
    }

    // Every part replaces the previous template's, blank ones too, so no mix of two templates is left.
    void activationCopiesEveryPart()
    {
        // Each part is a case of its own: an empty title, a written text, and a source of three
        // blanks. The title and source set below would show through if a blank part were skipped
        // in the copying.
        QVERIFY(TemplateRows::set(store(), {{"Vain teksti", "", "Mallin teksti", "   "}}));
        fx->window->activeTemplate().title().setPlainText("Edellinen otsikko");
        fx->window->activeTemplate().source().setPlainText("Edellinen lähde");
        runEditor([](TemplateEditor& e) {
            click(e, "Command3");
            QVERIFY(!e.isVisible());
            // Activation ends the dialog as accepted.
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        ActiveTemplate& active = fx->window->activeTemplate();
        QCOMPARE(active.title().toPlainText(), QString());
        QCOMPARE(active.text().toPlainText(), QString("Mallin teksti"));
        // The three blanks are copied as they are, not trimmed to an empty text.
        QCOMPARE(active.source().toPlainText(), QString("   "));
    }

    // The title and source are one line: Tab moves on from them. The body keeps Tab as a character.
    void tabMovesOnFromTheOneLineBoxes()
    {
        runEditor([](TemplateEditor& e) {
            const QString title = box(e, 1)->text();
            box(e, 1)->setFocus();
            // The title is compared afterwards because a Tab taken as a character would change it
            // even if the focus moved as well.
            QTest::keyClick(box(e, 1), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box(e, 2));
            QCOMPARE(box(e, 1)->text(), title);
            const QString body = box(e, 2)->text();
            QTest::keyClick(box(e, 2), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box(e, 2));
            // One character more: the Tab itself.
            QVERIFY(box(e, 2)->text().size() == body.size() + 1);
            const QString source = box(e, 3)->text();
            box(e, 3)->setFocus();
            // Shift+Tab reaches a widget as Key_Backtab with the shift modifier, so the test sends
            // that and not Key_Tab.
            QTest::keyClick(box(e, 3), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), box(e, 2));
            QCOMPARE(box(e, 3)->text(), source);
        });
    }

    // An Alt chord types nothing into the template's boxes; AltGr still types.
    void altChordsTypeNothing_data()
    {
        // The text column is what the key event carries, and types says whether it should end up
        // in the box.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("types");
        const int alt = Qt::AltModifier;
        QTest::newRow("Alt+U") << int(Qt::Key_U) << alt << "u" << false;
        QTest::newRow("Alt+M") << int(Qt::Key_M) << alt << "m" << false;
        QTest::newRow("Alt+Shift+Q") << int(Qt::Key_Q) << int(alt | Qt::ShiftModifier) << "Q" << false;
        QTest::newRow("Alt+ö") << int(Qt::Key_Odiaeresis) << alt << "ö" << false;
        QTest::newRow("u") << int(Qt::Key_U) << int(Qt::NoModifier) << "u" << true;
        // Some platforms report AltGr as Ctrl and Alt together, others as a group switch. Refusing
        // each event that has Alt in it would make "@" impossible to type on the former.
        QTest::newRow("AltGr+2 as Ctrl+Alt")
            << int(Qt::Key_At) << int(Qt::ControlModifier | Qt::AltModifier) << "@" << true;
        QTest::newRow("AltGr+E as group switch")
            << int(Qt::Key_E) << int(Qt::GroupSwitchModifier) << "€" << true;
    }

    void altChordsTypeNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, types);
        runEditor([&](TemplateEditor& e) {
            for (int number = 1; number <= 3; ++number) {
                RichTextBox* target = box(e, number);
                const QString before = target->text();
                target->setFocus();
                // At the end with nothing selected, typed text is added after the old: "Otsikko"
                // becomes "Otsikko@" in the title box when "@" types, and stays "Otsikko" for
                // Alt+U.
                target->moveCursor(QTextCursor::End);
                // The text is given separately because it does not follow from the key: Key_E with
                // a group switch has to carry "€".
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text,
                                    Qt::KeyboardModifiers(modifiers));
                QCOMPARE(target->text(), types ? before + text : before);
            }
        });
    }

    void ctrlKToggleItalicsAndCtrlIDoesNot()
    {
        runEditor([](TemplateEditor& e) {
            RichTextBox* title = box(e, 1);
            title->setFocus();
            // The selection stays for the whole test, so the cursor's format tells what each
            // command did to the title.
            title->selectAll();
            QVERIFY(!title->textCursor().charFormat().fontItalic());
            QTest::keyClick(title, Qt::Key_I, Qt::ControlModifier);
            QVERIFY(!title->textCursor().charFormat().fontItalic());
            // With everything selected, any character typed by the shortcut would have replaced
            // the title.
            QCOMPARE(title->text(), QString("Otsikko"));
            QTest::keyClick(title, Qt::Key_K, Qt::ControlModifier);
            QVERIFY(title->textCursor().charFormat().fontItalic());
            QCOMPARE(title->text(), QString("Otsikko"));
            // Bold and underline through the menu; nothing happens with no box focused.
            menuItem(e, "mLihavoi")->trigger();
            QCOMPARE(title->textCursor().charFormat().fontWeight(), int(QFont::Normal));
            // With the list focused the command has no box to work on. The title keeps its
            // selection meanwhile, so an underline applied to it regardless would be seen below.
            list(e)->setFocus();
            menuItem(e, "mAlleviivaa")->trigger();
            title->setFocus();
            QVERIFY(!title->textCursor().charFormat().fontUnderline());
        });
    }

    void cancellingTheFontDialogChangesNothing()
    {
        // Cancelling must not apply the dialog's preset, which would level a mixed selection.
        FontChoice chosen;
        chosen.family = "Serif";
        chosen.pointSize = 12;
        chosen.colour = Qt::red;
        runEditor(
            [](TemplateEditor& e) {
                RichTextBox* text = box(e, 2);
                text->setFocus();
                text->setPlainText("pieni iso");
                QTextCursor cursor = text->textCursor();
                // "pieni" lies between positions 0 and 5 and gets size 8; "iso" lies between 6 and
                // 9 and gets size 20. The selection from 0 to 9 then has no single size, and
                // neither size is the 12 chosen later, so any levelling can be seen.
                cursor.setPosition(0);
                cursor.setPosition(5, QTextCursor::KeepAnchor);
                QTextCharFormat small;
                small.setFontPointSize(8);
                cursor.mergeCharFormat(small);
                cursor.setPosition(6);
                cursor.setPosition(9, QTextCursor::KeepAnchor);
                QTextCharFormat big;
                big.setFontPointSize(20);
                cursor.mergeCharFormat(big);
                cursor.setPosition(0);
                cursor.setPosition(9, QTextCursor::KeepAnchor);
                // textCursor() gives a copy, so the box has no selection for the menu command to
                // use until the cursor is set back.
                text->setTextCursor(cursor);
                // The RTF holds sizes and colours too, which a comparison of plain text would
                // miss.
                const QByteArray before = text->rtf();
                menuItem(e, "mVäri")->trigger();
                QCOMPARE(text->rtf(), before);
                // Chosen: the values apply to the whole selection.
                menuItem(e, "mVäri")->trigger();
                QTextCursor at(text->document());
                // A cursor's format is that of the character before it: position 1 reads the "p"
                // of "pieni" and position 8 the "s" of "iso", one from each end of the selection.
                at.setPosition(1);
                QCOMPARE(at.charFormat().fontPointSize(), 12.0);
                QCOMPARE(at.charFormat().foreground().color(), QColor(Qt::red));
                at.setPosition(8);
                QCOMPARE(at.charFormat().fontPointSize(), 12.0);
            },
            [&] {
                // For the two font dialogs in the order they open: the first is cancelled, the
                // second gives the chosen font.
                fx->prompts.cancelFont();
                fx->prompts.answerFont(chosen);
            });
        // The first preset: black, and no common size for the mixed selection.
        const QList<ScriptedPrompts::Question>& asked = fx->prompts.asked();
        // Index 0 is the editor, so this is the cancelled font dialog.
        QCOMPARE(asked[1].kind, ScriptedPrompts::Kind::Font);
        // The colour last chosen is proposed at the next opening.
        runEditor([](TemplateEditor& e) { QCOMPARE(e.fontDialogColour(), QColor(Qt::red)); });
    }

    void helpSaysHowToNameATemplate()
    {
        runEditor([](TemplateEditor& e) { menuItem(e, "mOhje")->trigger(); },
                  [this] { fx->prompts.answer(PromptAnswer::Ok); });
        const ScriptedPrompts::Question& help = fx->prompts.asked().constLast();
        QCOMPARE(help.title, QString("Ohje"));
        QCOMPARE(help.icon, PromptIcon::Information);
        // The piece compared runs across the blank line, so the division into paragraphs is
        // checked along with the words.
        QVERIFY(help.text.contains("käytetään. Näin malli latautuu automaattisesti kortiston avauksen "
                                   "yhteydessä.\n\nHuomioi, että"));
        QVERIFY(help.text.endsWith("esim. Osoiterekisteri.crf"));
    }

    void missingStoreIsSaidAndTheEditorStaysClosed()
    {
        // Removed after the start and before the command. runEditor() is not used, as it would
        // queue an answer for an editor that must not open.
        QVERIFY(QFile::remove(store()));
        fx->prompts.answer(PromptAnswer::Ok);
        fx->action(Command::ChangeTemplate)->trigger();
        // One question in all, the message: no dialog was asked for after it.
        QCOMPARE(fx->prompts.asked().size(), 1);
        QCOMPARE(fx->prompts.asked().constFirst().kind, ScriptedPrompts::Kind::Message);
        QVERIFY(fx->prompts.messages().constFirst().startsWith("Mallitiedostoa ei voitu lukea:"));
        // A failed opening must not leave a new, empty store in place of the missing one.
        QVERIFY(!QFile::exists(store()));
    }

    void chooserOffersAtMostAHundredNames()
    {
        QList<TemplateRow> rows;
        // The number is padded to three digits, so the names run from "Malli 000" to "Malli 119"
        // and each tells its own row.
        for (int i = 0; i < 120; ++i)
            rows << TemplateRow{QStringLiteral("Malli %1").arg(i, 3, 10, QLatin1Char('0')), "", "", ""};
        QVERIFY(TemplateRows::set(store(), rows));
        int offered = 0;
        QString title;
        fx->prompts.answerDialog([&](QDialog& dialog) {
            title = dialog.windowTitle();
            auto* l = dialog.findChild<QListWidget*>("List1");
            offered = l->count();
            // Rows count from 0, as the names do, so row 41 is "Malli 041".
            l->setCurrentRow(41);
            dialog.findChild<QPushButton*>("Command1")->click();
            return dialog.result();
        });
        const std::optional<QString> picked = TemplateChooser::choose(fx->prompts);
        QVERIFY(picked);
        QCOMPARE(*picked, QString("Malli 041"));
        // Of the 120 templates 20 are not offered.
        QCOMPARE(offered, 100);
        QCOMPARE(title, QString("Mallit"));
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Form14"));
        // "OK" with nothing selected gives an empty name; "Peruuta" gives none.
        fx->prompts.answerDialog([](QDialog& dialog) {
            dialog.findChild<QPushButton*>("Command1")->click();
            return dialog.result();
        });
        const std::optional<QString> none = TemplateChooser::choose(fx->prompts);
        // The two ways out have to be told apart: an empty name is still an answer, while a
        // cancelled chooser returns no value.
        QVERIFY(none);
        QVERIFY(none->isEmpty());
        fx->prompts.answerDialog([](QDialog& dialog) {
            dialog.findChild<QPushButton*>("Command2")->click();
            return dialog.result();
        });
        QVERIFY(!TemplateChooser::choose(fx->prompts));
    }

    // "Tuo mallit..." on a database without templates says why and keeps the store as it was.
    void importingFromAFileWithoutTemplatesSaysSo()
    {
        // Compared both with the list in the open editor and with the store after the close, since
        // a failed import could spoil either.
        const QStringList before = TemplateRows::namesOf(store());
        runEditor(
            [&](TemplateEditor& e) {
                menuItem(e, "mTuoMallit")->trigger();
                QCOMPARE(listed(e), before);
            },
            [this] {
                // A readable database that has no table of templates, so the import fails on what
                // the file lacks and not on opening it. The file is asked for first and the
                // message comes after it.
                fx->prompts.answerFile(sourceFolder() + "/tests/jet/data/northwind-jet3.mdb");
                fx->prompts.answer(PromptAnswer::Ok);
            });
        const ScriptedPrompts::Question& told = fx->prompts.asked().constLast();
        QCOMPARE(told.title, QString("Tuo mallit"));
        QVERIFY2(told.text.contains("ei ole taulukkoa Mallit"), qPrintable(told.text));
        QCOMPARE(TemplateRows::namesOf(store()), before);
    }
};

// The include below it brings in the meta-object code, which is needed here because the Q_OBJECT
// class is defined in a .cpp file and not in a header.
MIRVANO_TEST_MAIN(TestTemplateEditor)
#include "tst_templateeditor.moc"
