/*
 * Checks that the undo and redo actions follow the edit history of whichever card box has the
 * focus, whether they are reached by keys, by triggering the action or through the opened menu.
 * Each test row gets a freshly started main window on a two-card file, focuses a box, types into
 * it, and compares the box text with the enabled state of the two actions. Focus comes before
 * typing and before reading the state, because the actions describe the focused box. Expected
 * texts have the typed letters in front, as in "xyKala".
 */
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "rtf/rtf.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;

class TestUndoCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;

    QAction* undo() const { return fx->action(Command::Undo); }
    QAction* redo() const { return fx->action(Command::Redo); }
    // Whether "Kumoa" and "Tee uudelleen" are enabled, as "undo redo" with a dash for a disabled one.
    QString state() const
    {
        return QString("%1 %2").arg(undo()->isEnabled() ? "kumoa" : "-",
                                    redo()->isEnabled() ? "uudelleen" : "-");
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so an edit or a stored card
    // cannot leak from one row into the next.
    void init()
    {
        fx = std::make_unique<MainWindowFixture>();
        QVERIFY(fx->start(fx->env.makeCardFile("K.crf", QStringList{"Kala", "Lintu"})));
        // Qt gives a widget keyboard focus only inside the active window, so without this the
        // setFocus() calls in the tests would not take effect.
        QApplication::setActiveWindow(fx->window.get());
    }

    void cleanup()
    {
        // The fixture is destroyed before the prompt check, so the check runs after the window's
        // teardown rather than during it.
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void theMenuItemsFollowTheFocusedBox()
    {
        fx->box(1)->setFocus();
        QCOMPARE(state(), QString("- -"));
        // Typing into the browsed card starts editing it; the edit can be undone.
        QTest::keyClicks(fx->box(1), "xy");
        QVERIFY(fx->session().isEditing());
        QCOMPARE(fx->boxText(1), QString("xyKala"));
        QCOMPARE(state(), QString("kumoa -"));
        // Another box has nothing to undo.
        fx->box(3)->setFocus();
        // Box 1 still holds its undoable edit here; only the focus has moved, and returning to box
        // 1 below brings "kumoa" back.
        QCOMPARE(state(), QString("- -"));
        fx->box(1)->setFocus();
        QCOMPARE(state(), QString("kumoa -"));
    }

    void keysAndMenuItemsUndoAndRedo_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("Ctrl+Z and Ctrl+Y") << true;
        QTest::newRow("the menu items") << false;
    }

    void keysAndMenuItemsUndoAndRedo()
    {
        QFETCH(bool, byKeys);
        fx->box(2)->setFocus();
        QTest::keyClicks(fx->box(2), "u");
        // Kept so that redo can be compared with exactly what undo removed: "uTeksti: Kala"
        // becomes "Teksti: Kala" and then "uTeksti: Kala" again.
        const QString typed = fx->boxText(2);
        QCOMPARE(typed, QString("uTeksti: Kala"));
        if (byKeys)
            QTest::keyClick(fx->box(2), Qt::Key_Z, Qt::ControlModifier);
        else
            undo()->trigger();
        QCOMPARE(fx->boxText(2), QString("Teksti: Kala"));
        QCOMPARE(state(), QString("- uudelleen"));
        if (byKeys)
            QTest::keyClick(fx->box(2), Qt::Key_Y, Qt::ControlModifier);
        else
            redo()->trigger();
        QCOMPARE(fx->boxText(2), typed);
        QCOMPARE(state(), QString("kumoa -"));
    }

    // Typing enables "Kumoa" at once, however the edit began and whether the menu is opened.
    void typingEnablesUndoAtOnce_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("openMenu");
        // Five ways of beginning times two menu choices give ten rows; the suffix keeps their
        // names distinct.
        for (const bool openMenu : {false, true}) {
            const char* const menu = openMenu ? ", menu opened" : "";
            QTest::addRow("first edit%s", menu) << "" << openMenu;
            QTest::addRow("after a stored edit%s", menu) << "stored" << openMenu;
            QTest::addRow("after a cancelled edit%s", menu) << "cancelled" << openMenu;
            QTest::addRow("after an undone edit%s", menu) << "undone" << openMenu;
            QTest::addRow("on the next card%s", menu) << "next" << openMenu;
        }
    }

    void typingEnablesUndoAtOnce()
    {
        QFETCH(QString, before);
        QFETCH(bool, openMenu);
        fx->box(1)->setFocus();
        if (!before.isEmpty()) {
            QTest::keyClicks(fx->box(1), "x");
            if (before == "stored")
                fx->button("UniNappi")->click();
            else if (before == "cancelled")
                fx->button("UniPoista")->click();
            else if (before == "undone")
                undo()->trigger();
            else {
                // The edit is stored before moving on, so the second card is reached with no edit
                // open.
                fx->button("UniNappi")->click();
                QVERIFY(fx->navigator().moveNext());
            }
            // After an undo the session may or may not still be editing, so that row accepts both;
            // the other three must have ended the edit.
            QVERIFY(!fx->session().isEditing() || before == "undone");
            fx->box(1)->setFocus();
        }
        // Read from the box because the earlier step decides it: a stored "x" leaves "xKala", for
        // example, while a first edit starts from "Kala".
        const QString untyped = fx->boxText(1);
        QTest::keyClicks(fx->box(1), "q");
        QVERIFY(fx->session().isEditing());
        // The box's own history is checked before the action, so a failure shows whether the
        // document or the action's state is at fault.
        QVERIFY(fx->box(1)->document()->isUndoAvailable());
        if (openMenu) {
            // Alt+M takes the focus into the menu bar while the menu shows.
            QMenu* menu = fx->window->findChild<QMenu*>("mMuokkaa");
            QVERIFY(menu);
            QTest::keyClick(fx->box(1), Qt::Key_M, Qt::AltModifier);
            QTRY_VERIFY(menu->isVisible());
            // Only the first five characters, the undo half, are compared, so the redo half may be
            // either value.
            QCOMPARE(state().left(5), QString("kumoa"));
            // Its first item, chosen with Enter, undoes the typing in the box.
            const QString typed = fx->boxText(1);
            // Enter triggers the menu's active item, so undo must already be highlighted when the
            // menu opens.
            QCOMPARE(menu->activeAction(), undo());
            QTest::keyClick(menu, Qt::Key_Return);
            // Focus may come back only after further events are processed, so the test waits for
            // it before typing again.
            QTRY_COMPARE(QApplication::focusWidget(), fx->box(1));
            QCOMPARE(fx->boxText(1), untyped);
            // Typing again leaves something to undo, so the last check holds with or without the
            // menu.
            QTest::keyClicks(fx->box(1), "q");
            QCOMPARE(fx->boxText(1), typed);
        }
        QCOMPARE(state().left(5), QString("kumoa"));
    }

    void nothingIsUndoneOnceTheCardIsStored()
    {
        fx->box(1)->setFocus();
        QTest::keyClicks(fx->box(1), "x");
        QCOMPARE(state(), QString("kumoa -"));
        fx->button("UniNappi")->click();
        QVERIFY(!fx->session().isEditing());
        fx->box(1)->setFocus();
        QCOMPARE(state(), QString("- -"));
        // With the history gone, the key must neither change the text nor start a new edit.
        QTest::keyClick(fx->box(1), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fx->boxText(1), QString("xKala"));
        QVERIFY(!fx->session().isEditing());
        // Takes the first column of the first row from the card file itself, so the result does
        // not rest on what the box displays.
        const QString stored =
            test::TestEnvironment::rowsOf(fx->session().cardFilePath()).constFirst().constFirst();
        QCOMPARE(rtf::plainText(stored.toUtf8()), QString("xKala"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// here, after the class.
MIRVANO_TEST_MAIN(TestUndoCommands)
#include "tst_undocommands.moc"
