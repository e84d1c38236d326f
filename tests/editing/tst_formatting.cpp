#include "cards/navigatorbar.h"
#include "editing/formatting.h"
#include "editing/richtextbox.h"
#include "editing/selectionformat.h"
#include "mainwindowfixture.h"
#include "testmain.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;

namespace {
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
    Form1& f() { return fx->form(); }
    Formatting& fmt() { return fx->window->formatting(); }

    void open(const QStringList& titles)
    {
        fx = std::make_unique<MainWindowFixture>();
        file = fx->env.makeCardFile("Kortit.crf", titles);
        if (titles.isEmpty())
            file = fx->env.makeCardFile("Kortit.crf", QList<test::CardRow>{});
        QVERIFY(fx->start(file));
        QApplication::setActiveWindow(fx->window.get());
    }

private Q_SLOTS:
    void cleanup() { fx.reset(); }

    void boldOnAMixedSelectionMakesAllBoldThenAllPlain()
    {
        open({"Hyvää Päivää"});
        f().Text1->setFocus();
        select(f().Text1, 0, 5);
        fmt().ToggleBold();
        QVERIFY(f().EditModeOn);
        QCOMPARE(f().UniNappi->text(), QString("&Tallenna"));
        QVERIFY(!f().Data1->isEnabled());
        QVERIFY(allBold(f().Text1, 0, 5));
        select(f().Text1, 0, 12);
        QVERIFY(!allBold(f().Text1, 0, 12));
        fmt().ToggleBold();
        QVERIFY(allBold(f().Text1, 0, 12));
        fmt().ToggleBold();
        QTextCursor cursor(f().Text1->document());
        cursor.select(QTextCursor::Document);
        QVERIFY(SelectionFormat::whole(
            cursor, [](const QTextCharFormat& c) { return c.fontWeight() <= QFont::Normal; }));
    }

    void menuShortcutsWinOverTheBoxesOwnKeys()
    {
        open({"Pikanäppäin"});
        f().Text1->setFocus();
        select(f().Text1, 0, 4);
        // In browse mode Ctrl+A is "Avaa...", not the box's select-all.
        fx->prompts.cancelFile();
        QTest::keyClick(f().Text1, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(fx->prompts.asked().size(), 1);
        QCOMPARE(fx->prompts.asked().constFirst().title, QString("Avaa kortisto"));
        QCOMPARE(f().Text1->textCursor().selectedText(), QString("Pika"));
        QTest::keyClick(f().Text1, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(f().EditModeOn);
        QVERIFY(allBold(f().Text1, 0, 4));
    }

    void italicAndUnderlineThroughTheMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("which"); // 0 italic, 1 underline
        QTest::newRow("italic") << "mKursivoi" << 0;
        QTest::newRow("underline") << "mAlleviivaa" << 1;
    }

    void italicAndUnderlineThroughTheMenu()
    {
        QFETCH(QString, item);
        QFETCH(int, which);
        open({"Kala"});
        f().Text1->setFocus();
        select(f().Text1, 0, 4);
        f().actions.value(item)->trigger();
        QTextCursor cursor(f().Text1->document());
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        QVERIFY(SelectionFormat::whole(cursor, [which](const QTextCharFormat& c) {
            return which == 0 ? c.fontItalic() : c.fontUnderline();
        }));
    }

    void boldOnAnEmptyCardFileStartsANewCardOnly()
    {
        open({});
        f().Text1->setFocus();
        fmt().ToggleBold();
        QVERIFY(f().NewCardPending);
        QVERIFY(!f().Text1->currentCharFormat().font().bold());
    }

    void caseCommandsOnAnEmptyCardFileDoNothing()
    {
        open({});
        f().Text1->setFocus();
        fmt().LowerCaseSelection();
        fmt().UpperCaseSelection();
        QVERIFY(!f().EditModeOn);
        QVERIFY(!f().NewCardPending);
    }

    void upperAndLowerCaseOnFinnishText()
    {
        open({"Hyvää Päivää Åke"});
        f().Text1->setFocus();
        select(f().Text1, 0, 12);
        fmt().UpperCaseSelection();
        QCOMPARE(fx->boxText(1), QString("HYVÄÄ PÄIVÄÄ Åke"));
        QVERIFY(f().EditModeOn);
        select(f().Text1, 6, 16);
        fmt().LowerCaseSelection();
        QCOMPARE(fx->boxText(1), QString("HYVÄÄ päivää åke"));
    }

    void commandsNeedTheFocusInACardBox()
    {
        open({"Kala"});
        f().Combo1->setFocus();
        QCOMPARE(QApplication::focusWidget(), f().Combo1);
        Q_EMIT f().image("iMuotoile")->clicked();
        QVERIFY(!f().EditModeOn);
        // The font command enters edit mode first, then finds no box and opens no dialog.
        fmt().ChooseSelectionFont();
        QVERIFY(f().EditModeOn);
        QCOMPARE(fx->prompts.asked().size(), 0);
    }

    void colourAppliesAndBecomesTheDialogColour()
    {
        open({"Punainen"});
        f().Text1->setFocus();
        select(f().Text1, 0, 8);
        fx->prompts.answerColour(QColor(200, 10, 10));
        Q_EMIT f().image("iVari")->clicked();
        QCOMPARE(f().MainDialogColour, QColor(200, 10, 10));
        QTextCursor cursor(f().Text1->document());
        cursor.setPosition(3);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(200, 10, 10));
        // A cancelled dialog changes nothing.
        fx->prompts.answerColour(QColor());
        Q_EMIT f().image("iVari")->clicked();
        QCOMPARE(f().MainDialogColour, QColor(200, 10, 10));
    }

    void sizeMenuSetsThePointSize()
    {
        open({"Iso"});
        f().Text1->setFocus();
        select(f().Text1, 0, 3);
        f().action("mF18")->trigger();
        QTextCursor cursor(f().Text1->document());
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().fontPointSize(), 18.0);
    }

    void fontDialogIsPreparedFromTheSelectionAndApplied()
    {
        open({"Fontti"});
        f().Text1->setFocus();
        select(f().Text1, 0, 6);
        fmt().ToggleItalic();
        FontChoice chosen;
        chosen.family = "DejaVu Serif";
        chosen.pointSize = 14;
        chosen.bold = true;
        chosen.italic = false;
        chosen.underline = true;
        chosen.colour = QColor(0, 0, 128);
        fx->prompts.answerFont(chosen);
        fmt().ChooseSelectionFont();
        QTextCursor cursor(f().Text1->document());
        cursor.setPosition(3);
        const QTextCharFormat c = cursor.charFormat();
        QCOMPARE(c.fontPointSize(), 14.0);
        QVERIFY(c.fontWeight() > QFont::Normal);
        QVERIFY(!c.fontItalic());
        QVERIFY(c.fontUnderline());
        QCOMPARE(c.foreground().color(), QColor(0, 0, 128));
        QCOMPARE(f().MainDialogColour, QColor(0, 0, 128));
    }

    void marginPromptInsistsOnAtLeast1000()
    {
        open({"A"});
        fx->prompts.answerText("500");
        fx->prompts.answer(PromptAnswer::Ok);
        fx->prompts.cancelInput();
        fx->prompts.answer(PromptAnswer::Ok);
        fx->prompts.answerText("12000");
        fx->prompts.answer(PromptAnswer::No);
        fmt().SetTextMargin();
        QCOMPARE(fx->prompts.unexpected(), 0);
        const auto& asked = fx->prompts.asked();
        QCOMPARE(asked.size(), 6);
        QCOMPARE(asked[0].title, QString("Aseta marginaali"));
        QCOMPARE(asked[0].proposed, QString("10080"));
        QCOMPARE(asked[1].text, QString("1000 on pienin mahdollinen arvo!"));
        QCOMPARE(asked[1].title, QString("Mirvano v5.0"));
        QCOMPARE(asked[3].text, QString("1000 on pienin mahdollinen arvo!"));
        QCOMPARE(asked[5].title, QString("Tallennetaanko?"));
        QCOMPARE(f().Text2->rightMarginTwips(), 12000);
        QCOMPARE(fx->settings.read("muut", "marginaali", "<absent>"), QString("<absent>"));
    }

    void marginSavedWhenTheUserAgrees()
    {
        open({"A"});
        fx->prompts.answerText("15 000");
        fx->prompts.answer(PromptAnswer::Yes);
        fmt().SetTextMargin();
        QCOMPARE(f().Text2->rightMarginTwips(), 15000);
        QCOMPARE(fx->settings.read("muut", "marginaali"), QString("15000"));
    }
};

MIRVANO_TEST_MAIN(TestFormatting)
#include "tst_formatting.moc"
