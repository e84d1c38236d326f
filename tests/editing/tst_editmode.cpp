#include "cards/boundlabel.h"
#include "cards/cardfiles.h"
#include "cards/navigatorbar.h"
#include "editing/editmode.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "readonlyfile.h"
#include "rtf/rtf.h"
#include "testmain.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;

namespace {
// The window's state as the life-cycle table names it.
void verifyBrowse(Form1& f)
{
    QVERIFY(!f.EditModeOn);
    QCOMPARE(f.UniNappi->text(), QString("&Uusi kortti"));
    QCOMPARE(f.UniPoista->text(), QString("&Poista kortti"));
    QVERIFY(f.UniNappi->isEnabled());
    QVERIFY(f.UniPoista->isEnabled());
    QVERIFY(f.Data1->isEnabled());
    QCOMPARE(f.Command3->text(), QString("&Muokkaus päälle"));
    QVERIFY(f.Text1->isLocked() && f.Text2->isLocked() && f.Text3->isLocked());
    QVERIFY(f.action("mKortisto")->isEnabled());
    QVERIFY(!f.action("mLkuva")->isVisible());
    QVERIFY(f.action("mLasteK")->isEnabled());
    QVERIFY(f.action("mListakorteista")->isEnabled());
    QVERIFY(!f.image("iAvaa")->showsDisabled());
    QVERIFY(!f.image("iLista")->showsDisabled());
    QVERIFY(f.Command1->isEnabled());
    QVERIFY(f.Combo1->isEnabled());
    QVERIFY(!f.Command4->isHidden() && !f.cmdGO->isHidden() && !f.Option1->isHidden() &&
            !f.Label7->isHidden());
    QVERIFY(f.Command5->isHidden() && f.nLisaaMalli->isHidden() && f.Check1->isHidden() &&
            f.Label11->isHidden());
}

void verifyEditing(Form1& f, bool newCard)
{
    QVERIFY(f.EditModeOn);
    QCOMPARE(f.NewCardPending, newCard);
    QCOMPARE(f.EditingExistingCard, !newCard);
    QCOMPARE(f.UniNappi->text(), QString("&Tallenna"));
    QCOMPARE(f.UniPoista->text(), QString("&Peruuta"));
    QVERIFY(f.UniPoista->isEnabled());
    QVERIFY(!f.Data1->isEnabled());
    QCOMPARE(f.Command3->isEnabled(), !newCard);
    QCOMPARE(f.Command3->text(), QString("&Muokkaus pois päältä"));
    QVERIFY(!f.Text1->isLocked() && !f.Text2->isLocked() && !f.Text3->isLocked());
    QVERIFY(!f.action("mKortisto")->isEnabled());
    QVERIFY(f.action("mLkuva")->isVisible());
    QVERIFY(!f.action("mLasteK")->isEnabled());
    QVERIFY(!f.action("mListakorteista")->isEnabled());
    QVERIFY(f.image("iAvaa")->showsDisabled() && f.image("iUusi")->showsDisabled() &&
            f.image("iLista")->showsDisabled());
    QVERIFY(!f.action("mSNappi1")->isEnabled());
    QVERIFY(!f.Command1->isEnabled());
    QVERIFY(!f.Combo1->isEnabled());
    QVERIFY(f.Command4->isHidden() && f.cmdGO->isHidden() && f.Option1->isHidden() && f.Curr->isHidden());
    QVERIFY(!f.Command5->isHidden() && !f.nLisaaMalli->isHidden() && !f.Check1->isHidden() &&
            !f.Label11->isHidden());
    QVERIFY(f.Image1->isHidden());
}

QString storedTitle(const QString& file, int row)
{
    const auto rows = test::TestEnvironment::rowsOf(file);
    return row < rows.size() ? rows[row][0] : QStringLiteral("<no row>");
}
} // namespace

class TestEditMode : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;
    QString file;

    Form1& f() { return fx->form(); }
    void open(const QStringList& titles)
    {
        fx = std::make_unique<MainWindowFixture>();
        file = titles.isEmpty() ? fx->env.makeCardFile("Kortit.crf", QList<test::CardRow>{})
                                : fx->env.makeCardFile("Kortit.crf", titles);
        QVERIFY(fx->start(file));
        QApplication::setActiveWindow(fx->window.get());
    }
    // Types characters as a keyboard would, Finnish letters included.
    void type(RichTextBox* box, const QString& text)
    {
        box->setFocus();
        for (const QChar c : text) {
            const int key = c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                            : c == QLatin1Char(' ')           ? int(Qt::Key_Space)
                                                              : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &release);
        }
    }

private Q_SLOTS:
    void cleanup() { fx.reset(); }

    void editingAndSavingAnExistingCard()
    {
        open({"Kissa", "Koira"});
        verifyBrowse(f());
        f().Text1->setFocus();
        QTest::keyClick(f().Text1, Qt::Key_End);
        verifyBrowse(f());
        type(f().Text1, "nkello");
        verifyEditing(f(), false);
        QCOMPARE(fx->boxText(1), QString("Kissankello"));
        f().UniNappi->click();
        verifyBrowse(f());
        QVERIFY(storedTitle(file, 0).contains("Kissankello"));
        QCOMPARE(test::TestEnvironment::rowsOf(file).size(), 2);
    }

    void cancelRestoresTheOldTextsExactly()
    {
        open({"Kissa"});
        const QList<QStringList> before = test::TestEnvironment::rowsOf(file);
        f().Text2->setFocus();
        QTest::keyClick(f().Text2, Qt::Key_End);
        type(f().Text2, " ja jotain uutta");
        QTextCursor all = f().Text1->textCursor();
        all.select(QTextCursor::Document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        all.mergeCharFormat(bold);
        verifyEditing(f(), false);
        f().UniPoista->click();
        verifyBrowse(f());
        QCOMPARE(fx->boxText(2), QString("Teksti: Kissa"));
        QCOMPARE(test::TestEnvironment::rowsOf(file), before);
    }

    void newCardSavedShowsLast()
    {
        open({"Eka", "Toka"});
        f().UniNappi->click();
        verifyEditing(f(), true);
        QVERIFY(fx->boxText(1).isEmpty());
        QCOMPARE(QApplication::focusWidget(), f().Text1);
        type(f().Text1, "Uusi kortti");
        type(f().Text3, "Minä");
        f().UniNappi->click();
        verifyBrowse(f());
        QVERIFY(!f().NewCardPending);
        QCOMPARE(test::TestEnvironment::rowsOf(file).size(), 3);
        QVERIFY(storedTitle(file, 2).contains("Uusi kortti"));
        QCOMPARE(fx->boxText(1), QString("Uusi kortti"));
        QCOMPARE(fx->boxText(3), QString("Minä"));
    }

    void newCardSavedEmptyReloadsAndMovesLast()
    {
        open({"Eka", "Toka"});
        f().UniNappi->click();
        f().UniNappi->click();
        verifyBrowse(f());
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
        f().navigator.moveNext();
        f().UniNappi->click();
        type(f().Text1, "Keskeneräinen");
        fx->prompts.answer(PromptAnswer(answer));
        f().UniPoista->click();
        const auto& q = fx->prompts.asked().constLast();
        QCOMPARE(q.text, QString("Peruuttaminen poistaa uuden kortin kokonaan!\nPoistetaanko uusi kortti?"));
        QCOMPARE(q.title, QString("Varoitus"));
        QCOMPARE(q.buttons, PromptButtons::OkCancel);
        if (answer == int(PromptAnswer::Ok)) {
            verifyBrowse(f());
            QCOMPARE(fx->boxText(1), QString("Toka"));
        } else {
            verifyEditing(f(), true);
            QCOMPARE(fx->boxText(1), QString("Keskeneräinen"));
        }
        QCOMPARE(test::TestEnvironment::rowsOf(file).size(), 2);
        QVERIFY(f().action("m_eij")->isChecked());
    }

    void deleting_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no keeps it but shows the first")
            << QStringList{"A", "B", "C"} << int(PromptAnswer::No) << QStringList{"A", "B", "C"} << "A";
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
        if (titles.size() > 1)
            f().navigator.moveNext();
        fx->prompts.answer(PromptAnswer(answer));
        f().UniPoista->click();
        QCOMPARE(fx->prompts.asked().constLast().text, QString("Poistetaanko kortti?"));
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Huom!"));
        QStringList remaining;
        for (const QStringList& row : test::TestEnvironment::rowsOf(file))
            remaining << rtf::plainText(row[0].toUtf8());
        QCOMPARE(remaining, left);
        QCOMPARE(fx->boxText(1), shown);
        verifyBrowse(f());
    }

    void autoAddPutsTheActiveTemplateIntoANewCard()
    {
        open({"A"});
        f().Otsikko_Malli.setPlainText("Mallin otsikko");
        f().Tieto_Malli.setPlainText("Mallin teksti");
        f().Check1->setChecked(true);
        f().UniNappi->click();
        QCOMPARE(fx->boxText(1), QString("Mallin otsikko"));
        QCOMPARE(fx->boxText(2), QString("Mallin teksti"));
        QCOMPARE(fx->boxText(3), QString());
    }

    void clickingAutoAddLabelTogglesTheBox()
    {
        open({"A"});
        f().UniNappi->click();
        QVERIFY(!f().Check1->isChecked());
        QTest::mouseClick(f().Label6, Qt::LeftButton);
        QVERIFY(f().Check1->isChecked());
        QTest::mouseClick(f().Label6, Qt::LeftButton);
        QVERIFY(!f().Check1->isChecked());
    }

    void typingInBrowseMode_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("edits");
        QTest::newRow("letter") << int(Qt::Key_K) << int(Qt::NoModifier) << "k" << true;
        QTest::newRow("c lands like any letter") << int(Qt::Key_C) << int(Qt::NoModifier) << "c" << true;
        QTest::newRow("Ctrl+C copies only") << int(Qt::Key_C) << int(Qt::ControlModifier) << "" << false;
        QTest::newRow("arrow moves only") << int(Qt::Key_Right) << int(Qt::NoModifier) << "" << false;
        QTest::newRow("page down moves only") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << "" << false;
    }

    void typingInBrowseMode()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(bool, edits);
        open({"Kala"});
        f().Text2->setFocus();
        QTest::keyClick(f().Text2, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f().EditModeOn, edits);
        QCOMPARE(fx->boxText(2), edits ? typed + "Teksti: Kala" : QString("Teksti: Kala"));
    }

    void typingIntoAnEmptyCardFileStartsANewCard()
    {
        open({});
        f().Text2->setFocus();
        QTest::keyClicks(f().Text2, "cd");
        verifyEditing(f(), true);
        QCOMPARE(fx->boxText(2), QString("cd"));
        QCOMPARE(QApplication::focusWidget(), f().Text2);
    }

    void enterInTheTitleBoxAsksForASearch()
    {
        open({"Kala"});
        QSignalSpy spy(fx->window.get(), &MainWindow::searchRequested);
        f().Text1->setFocus();
        QTest::keyClick(f().Text1, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!f().EditModeOn);
        QTest::keyClick(f().Text3, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!f().EditModeOn);
    }

    void failedSaveKeepsTheTextAndSaysSo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("file removed") << "removed";
        QTest::newRow("read-only folder") << "readonly";
    }

    void failedSaveKeepsTheTextAndSaysSo()
    {
        QFETCH(QString, how);
        open({"Alkuperäinen"});
        f().UniNappi->click();
        type(f().Text1, "Tärkeä uusi teksti");
        std::unique_ptr<test::ReadOnlyFile> folderLock, fileLock;
        if (how == "removed") {
            QVERIFY(QFile::remove(file));
        } else {
            fileLock = std::make_unique<test::ReadOnlyFile>(file);
            folderLock = std::make_unique<test::ReadOnlyFile>(QFileInfo(file).absolutePath());
            if (!folderLock->isEnforced())
                QSKIP(qPrintable("read-only folders are not enforced here: " + folderLock->whyNot()));
        }
        fx->prompts.answer(PromptAnswer::Ok);
        f().UniNappi->click();
        QCOMPARE(fx->prompts.messages().size(), 1);
        QVERIFY(fx->prompts.messages().constFirst().startsWith("Korttia ei voitu tallentaa kortistoon"));
        QCOMPARE(fx->prompts.asked().constLast().title, QString("Virhe!"));
        verifyEditing(f(), true);
        QCOMPARE(fx->boxText(1), QString("Tärkeä uusi teksti"));
    }

    void openingAnotherCardFileSavesTheEditedCardFirst()
    {
        open({"Vanha"});
        type(f().Text1, "Muutettu ");
        const QString other = fx->env.makeCardFile("Toinen.crf", QStringList{"Toisen kortti"});
        fx->prompts.answerFile(other);
        fx->window->cardFiles().OpenCardFileDialog();
        QVERIFY(storedTitle(file, 0).contains("Muutettu"));
        verifyBrowse(f());
        QCOMPARE(fx->boxText(1), QString("Toisen kortti"));
    }
};

MIRVANO_TEST_MAIN(TestEditMode)
#include "tst_editmode.moc"
