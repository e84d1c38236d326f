/*
 * Drives the main window's search controls and card list with simulated keys and clicks, then
 * compares the selection, focus, prompts and search state that follow. Most tests write a small
 * card file through open(), which puts a new fixture in fx, and search through press(). Answers to
 * prompts are queued before the action that raises them, because the prompt comes up while the key
 * or click is still being handled.
 */
#include "cards/navigatorbar.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "search/cardlistcommand.h"
#include "search/cardlistwindow.h"
#include "search/searchcontroller.h"
#include "searchfixtures.h"
#include "testmain.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;

class TestSearchPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;

    void open(const QList<test::CardRow>& rows)
    {
        fx = std::make_unique<MainWindowFixture>();
        QVERIFY(fx->start(fx->env.makeCardFile("Haku.crf", rows)));
        // QApplication::focusWidget() reports the focus of the active window, so the focus checks
        // after a hit need this window active.
        QApplication::setActiveWindow(fx->window.get());
    }
    void open(const QStringList& titles)
    {
        QList<test::CardRow> rows;
        for (const QString& t : titles)
            rows << test::CardRow{t, "teksti " + t, "", "", ""};
        open(rows);
    }
    void press(const QString& word)
    {
        // A hit moves the focus into the card's box, so a repeated search first brings it back.
        fx->widget<QComboBox>("Combo1")->setFocus();
        fx->widget<QComboBox>("Combo1")->setEditText(word);
        QTest::keyClick(fx->widget<QComboBox>("Combo1"), Qt::Key_Return);
    }
    QString selection(RichTextBox* box) { return box->textCursor().selectedText(); }
    // A click into the middle of the text box reaches the box, not a control lying over it.
    bool textBoxTakesClicks() const
    {
        RichTextBox* text = fx->box(2);
        const QPoint centre = text->mapTo(fx->window.get(), text->rect().center());
        // childAt gives the deepest visible child at the point, which for a text box is usually
        // its inner viewport, so a descendant of the box counts as the box.
        QWidget* under = fx->window->childAt(centre);
        return under == text || text->isAncestorOf(under);
    }

private Q_SLOTS:
    void cleanup()
    {
        // QtTest runs this after every test function, failed ones included. The fixture goes
        // first, so the check below also covers what closing the window brings up.
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void enterInTheSearchBoxSelectsEachHitThenEnds()
    {
        open(QStringList{"Koira", "Kissankello ja kissa", "Lehmä"});
        press("KISSA");
        QCOMPARE(fx->boxText(1), QString("Kissankello ja kissa"));
        QCOMPARE(selection(fx->box(1)), QString("Kissa"));
        QCOMPARE(QApplication::focusWidget(), fx->box(1));
        QVERIFY(fx->button("cmdGO")->isEnabled());
        QCOMPARE(fx->widget<QComboBox>("Combo1")->count(), 1);
        QVERIFY(textBoxTakesClicks());
        // Enter in the title box continues the search.
        QTest::keyClick(fx->box(1), Qt::Key_Return);
        // The first hit covers positions 0 to 4 of "Kissankello ja kissa"; the next search goes on
        // within the same card and finds the word at 15.
        QCOMPARE(fx->box(1)->textCursor().selectionStart(), 15);
        QVERIFY(!fx->session().isEditing());
        fx->prompts.answer(PromptAnswer::Ok);
        // The same word searched again continues instead of starting over. No hit follows position
        // 15 and Lehmä has none, so the search ends with a prompt, returns to the first card and
        // turns cmdGO off.
        press("KISSA");
        QCOMPARE(fx->prompts.messages(), QStringList{"Etsintä lopetettu."});
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Etsi: KISSA"));
        QCOMPARE(fx->prompts.asked().constLast().icon, PromptIcon::Exclamation);
        QCOMPARE(fx->boxText(1), QString("Koira"));
        QVERIFY(!fx->button("cmdGO")->isEnabled());
        QVERIFY(fx->box(1)->isVisible());
        QCOMPARE(fx->widget<QComboBox>("Combo1")->count(), 1);
        press("KISSA");
        // A word searched again stands in the history once, and the box keeps it.
        QCOMPARE(fx->widget<QComboBox>("Combo1")->count(), 1);
        QCOMPARE(fx->widget<QComboBox>("Combo1")->currentText(), QString("KISSA"));
        QCOMPARE(selection(fx->box(1)), QString("Kissa"));
    }

    // A field nested deeper than the reader reads is searched in its readable part; the end of each
    // search says how many such fields it passed.
    void theEndOfASearchNotesPartlyReadFields()
    {
        // Built by hand instead of through open(), because the raw field must be in the file
        // before the window opens it.
        fx = std::make_unique<MainWindowFixture>();
        const QString file =
            fx->env.makeCardFile("Syva.crf", QList<test::CardRow>{{"alku", "teksti", "", "", ""},
                                                                  {"tilalle", "teksti", "", "", ""}});
        QVERIFY(test::storeRawTitleAndText(file, 2, test::nestedTooDeep("kissa ", "piilossa")));
        QVERIFY(fx->start(file));
        QApplication::setActiveWindow(fx->window.get());
        const QString note =
            "Huom: 1 kortin kenttää ei voitu lukea kokonaan; niistä etsittiin vain luettavasta osasta.";
        // Two answers, for the closing message and for the note that follows it. The word lies in
        // the part that is not read, so no hit comes first.
        fx->prompts.answer(PromptAnswer::Ok);
        fx->prompts.answer(PromptAnswer::Ok);
        press("piilossa");
        QCOMPARE(fx->prompts.messages(), (QStringList{"Etsintä lopetettu.", note}));
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Etsi: piilossa"));
        QCOMPARE(fx->prompts.asked().constLast().icon, PromptIcon::Information);
        // Another program mends the field: the next search counts afresh and has nothing to note.
        QVERIFY(test::storeRawTitleAndText(file, 2, "{\\rtf1 kissa}"));
        press("alku");
        QCOMPARE(fx->boxText(1), QString("alku"));
        // Only the first card holds "alku", so the second press ends the search. One answer is
        // enough now, and mid(2) below skips the two messages of the first search.
        fx->prompts.answer(PromptAnswer::Ok);
        press("alku");
        QCOMPARE(fx->prompts.messages().mid(2), QStringList{"Etsintä lopetettu."});
    }

    // A search that reaches a part of the file it cannot read says so, instead of ending as if
    // nothing more were there.
    void aSearchStoppedByDamageSaysSo()
    {
        fx = std::make_unique<MainWindowFixture>();
        const QString file = test::makeDamagedCardFile(fx->env, "rikki.crf");
        QVERIFY(fx->start(file));
        QApplication::setActiveWindow(fx->window.get());
        fx->widget<QCheckBox>("option2")->click();
        fx->prompts.answer(PromptAnswer::Ok);
        press("ei missään");
        // Exactly one prompt: the damage report takes the place of the usual closing message.
        QCOMPARE(fx->prompts.messages().size(), 1);
        QCOMPARE(
            fx->prompts.messages().constFirst(),
            "Kortiston lukeminen epäonnistui:\n" + file +
                "\n\nKortisto voi olla vioittunut. Sen loppuosaa ei voitu lukea, joten siitä ei etsitty.");
        QCOMPARE(fx->prompts.asked().constLast().icon, PromptIcon::Critical);
    }

    void textSearchThroughTheOptionLabel()
    {
        open(QList<test::CardRow>{{"Yksi", "ei mitään", "", "", ""}, {"", "täällä on aarre", "", "", ""}});
        QTest::mouseClick(fx->widget<QLabel>("Label9"), Qt::LeftButton);
        QVERIFY(fx->widget<QCheckBox>("option2")->isChecked());
        QVERIFY(!fx->widget<QCheckBox>("Option1")->isChecked());
        // The spaces around the word are left out of the match: "aarre" ends its text, so a
        // trailing space could not be found. The prompt title below keeps them as typed.
        press("  AARRE ");
        QCOMPARE(selection(fx->box(2)), QString("aarre"));
        QCOMPARE(QApplication::focusWidget(), fx->box(2));
        // A search in progress: Enter in the text box continues it.
        fx->prompts.answer(PromptAnswer::Ok);
        QTest::keyClick(fx->box(2), Qt::Key_Return);
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Etsi:   AARRE "));
        QVERIFY(!fx->session().isEditing());
    }

    void optionPairAndCurrentCard()
    {
        open(QStringList{"A"});
        // The two check boxes behave as a pair: turning option2 on clears Option1, and turning it
        // off sets Option1 again.
        fx->widget<QCheckBox>("option2")->click();
        QVERIFY(!fx->widget<QCheckBox>("Option1")->isChecked());
        fx->widget<QCheckBox>("option2")->click();
        QVERIFY(fx->widget<QCheckBox>("Option1")->isChecked());
        QTest::mouseClick(fx->widget<QLabel>("Label10"), Qt::LeftButton);
        QVERIFY(fx->widget<QCheckBox>("Curr")->isChecked());
        QTest::mouseClick(fx->widget<QLabel>("Label8"), Qt::LeftButton);
        QVERIFY(fx->widget<QCheckBox>("Option1")->isChecked() &&
                !fx->widget<QCheckBox>("option2")->isChecked());
    }

    void xClearsTheWordAndStartsOver()
    {
        open(QStringList{"aaa", "aa"});
        press("aa");
        // The word "aa" is found in "aaa", and SameCard means the next search would look further
        // in this card. The click on cmdGO must drop that state and empty the box, yet leave the
        // word in the history.
        QCOMPARE(fx->window->search().state().phase, SearchState::SameCard);
        fx->button("cmdGO")->click();
        QCOMPARE(fx->widget<QComboBox>("Combo1")->currentText(), QString());
        QCOMPARE(fx->widget<QComboBox>("Combo1")->count(), 1);
        QVERIFY(!fx->button("cmdGO")->isEnabled());
        QCOMPARE(fx->window->search().state().phase, SearchState::NewSearch);
        QCOMPARE(fx->boxText(1), QString("aaa"));
    }

    void cardListFetchesThePickedCardOfEqualTitles()
    {
        open(QStringList{"Kissa", "Omena", "KISSA"});
        // Registered before run(), because the function works on the dialog while it is open. Row
        // 2 is KISSA, whose title differs from row 0 only in case, so fetching by title could
        // bring the wrong card.
        fx->prompts.answerDialog([](QDialog& dialog) {
            auto* list = dialog.findChild<QListView*>("List2");
            const QModelIndex third = list->model()->index(2, 0);
            list->setCurrentIndex(third);
            // setCurrentIndex does not emit clicked, so the signal a mouse click would give is
            // sent by hand.
            Q_EMIT list->clicked(third);
            dialog.findChild<QPushButton*>("Command1(0)")->click();
            return dialog.result();
        });
        fx->window->cardList().run();
        QCOMPARE(fx->prompts.unexpected(), 0);
        QCOMPARE(fx->boxText(1), QString("KISSA"));
        QVERIFY(fx->box(1)->isVisible());
        QVERIFY(!fx->session().isWalking());
        // A card without a picture: nothing of the picture is left over the text after the walk.
        QVERIFY(!fx->widget<QLabel>("k_KUVA")->isVisible());
        QVERIFY(textBoxTakesClicks());
    }

    void cardListOnAnEmptyCardFileSaysSo()
    {
        open(QList<test::CardRow>{});
        fx->prompts.answer(PromptAnswer::Ok);
        fx->action(Command::CardList)->trigger();
        // With no cards the command gives just this message, and the title box stays visible
        // afterwards.
        QCOMPARE(fx->prompts.messages(), QStringList{"Ei kortteja kortistossa."});
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Tiedotus"));
        QVERIFY(fx->box(1)->isVisible());
    }
};

MIRVANO_TEST_MAIN(TestSearchPanel)
#include "tst_searchpanel.moc"
