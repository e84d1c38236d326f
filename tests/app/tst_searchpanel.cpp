#include "cards/cardlistcommand.h"
#include "cards/cardlistwindow.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "search/search.h"
#include "testmain.h"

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
    Form1& f() { return fx->form(); }

    void open(const QList<test::CardRow>& rows)
    {
        fx = std::make_unique<MainWindowFixture>();
        QVERIFY(fx->start(fx->env.makeCardFile("Haku.crf", rows)));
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
        f().Combo1->setFocus();
        f().Combo1->setEditText(word);
        QTest::keyClick(f().Combo1, Qt::Key_Return);
    }
    QString selection(RichTextBox* box) { return box->textCursor().selectedText(); }

private Q_SLOTS:
    void cleanup() { fx.reset(); }

    void enterInTheSearchBoxSelectsEachHitThenEnds()
    {
        open(QStringList{"Koira", "Kissankello ja kissa", "Lehmä"});
        press("KISSA");
        QCOMPARE(fx->boxText(1), QString("Kissankello ja kissa"));
        QCOMPARE(selection(f().Text1), QString("Kissa"));
        QCOMPARE(QApplication::focusWidget(), f().Text1);
        QVERIFY(f().cmdGO->isEnabled());
        QCOMPARE(f().Combo1->count(), 1);
        // Enter in the title box continues the search.
        QTest::keyClick(f().Text1, Qt::Key_Return);
        QCOMPARE(f().Text1->textCursor().selectionStart(), 15);
        QVERIFY(!f().EditModeOn);
        fx->prompts.answer(PromptAnswer::Ok);
        press("KISSA");
        QCOMPARE(fx->prompts.messages(), QStringList{"Etsintä lopetettu."});
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Etsi: KISSA"));
        QCOMPARE(fx->prompts.asked().constLast().icon, PromptIcon::Exclamation);
        QCOMPARE(fx->boxText(1), QString("Koira"));
        QVERIFY(!f().cmdGO->isEnabled());
        QVERIFY(f().Text1->isVisible());
        QCOMPARE(f().Combo1->count(), 1);
        press("KISSA");
        QCOMPARE(f().Combo1->count(), 2);
    }

    void textSearchThroughTheOptionLabel()
    {
        open(QList<test::CardRow>{{"Yksi", "ei mitään", "", "", ""}, {"", "täällä on aarre", "", "", ""}});
        QTest::mouseClick(f().Label9, Qt::LeftButton);
        QVERIFY(f().option2->isChecked());
        QVERIFY(!f().Option1->isChecked());
        press("  AARRE ");
        QCOMPARE(selection(f().Text2), QString("aarre"));
        QCOMPARE(QApplication::focusWidget(), f().Text2);
        // A search in progress: Enter in the text box continues it.
        fx->prompts.answer(PromptAnswer::Ok);
        QTest::keyClick(f().Text2, Qt::Key_Return);
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Etsi:   AARRE "));
        QVERIFY(!f().EditModeOn);
    }

    void optionPairAndCurrentCard()
    {
        open(QStringList{"A"});
        f().option2->click();
        QVERIFY(!f().Option1->isChecked());
        f().option2->click();
        QVERIFY(f().Option1->isChecked());
        QTest::mouseClick(f().Label10, Qt::LeftButton);
        QVERIFY(f().Curr->isChecked());
        QTest::mouseClick(f().Label8, Qt::LeftButton);
        QVERIFY(f().Option1->isChecked() && !f().option2->isChecked());
    }

    void xClearsTheWordAndStartsOver()
    {
        open(QStringList{"aaa", "aa"});
        press("aa");
        QCOMPARE(f().search.phase, SearchState::SameCard);
        f().cmdGO->click();
        QCOMPARE(f().Combo1->currentText(), QString());
        QCOMPARE(f().Combo1->count(), 1);
        QVERIFY(!f().cmdGO->isEnabled());
        QCOMPARE(f().search.phase, SearchState::NewSearch);
        QCOMPARE(fx->boxText(1), QString("aaa"));
    }

    void cardListFetchesThePickedCardOfEqualTitles()
    {
        open(QStringList{"Kissa", "Omena", "KISSA"});
        fx->prompts.answerDialog([](QDialog& dialog) {
            auto* list = dialog.findChild<QListView*>("List2");
            const QModelIndex third = list->model()->index(2, 0);
            list->setCurrentIndex(third);
            Q_EMIT list->clicked(third);
            dialog.findChild<QPushButton*>("Command1(0)")->click();
            return dialog.result();
        });
        fx->window->cardList().run();
        QCOMPARE(fx->prompts.unexpected(), 0);
        QCOMPARE(fx->boxText(1), QString("KISSA"));
        QVERIFY(f().Text1->isVisible());
        QVERIFY(!f().WalkingCards);
    }

    void cardListOnAnEmptyCardFileSaysSo()
    {
        open(QList<test::CardRow>{});
        fx->prompts.answer(PromptAnswer::Ok);
        f().action("mListakorteista")->trigger();
        QCOMPARE(fx->prompts.messages(), QStringList{"Ei kortteja kortistossa."});
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Tiedotus"));
        QVERIFY(f().Text1->isVisible());
    }
};

MIRVANO_TEST_MAIN(TestSearchPanel)
#include "tst_searchpanel.moc"
