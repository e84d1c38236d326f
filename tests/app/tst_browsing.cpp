#include "cards/browsing.h"
#include "cards/navigatorbar.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "testmain.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

using namespace mirvano;
using test::MainWindowFixture;

namespace {
QToolButton* navigatorButton(Form1& f, const char* name)
{
    for (QToolButton* b : f.Data1->findChildren<QToolButton*>()) {
        if (b->accessibleName() == QString::fromUtf8(name))
            return b;
    }
    return nullptr;
}
} // namespace

class TestBrowsing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttonsStayOnACardOfTheFile()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("K.crf", QStringList{"Eka", "Toka", "Kolmas"})));
        Form1& f = fx.form();
        QCOMPARE(f.Data1->caption(), QString("Selaa"));
        navigatorButton(f, "Edellinen")->click();
        QCOMPARE(fx.boxText(1), QString("Eka"));
        navigatorButton(f, "Viimeinen")->click();
        QCOMPARE(fx.boxText(1), QString("Kolmas"));
        navigatorButton(f, "Seuraava")->click();
        QCOMPARE(fx.boxText(1), QString("Kolmas"));
        navigatorButton(f, "Edellinen")->click();
        QCOMPARE(fx.boxText(1), QString("Toka"));
        navigatorButton(f, "Ensimmäinen")->click();
        QCOMPARE(fx.boxText(1), QString("Eka"));
    }

    void hintOverTheNavigatorCountsTheCards()
    {
        MainWindowFixture fx;
        fx.settings.write("Pikat", "Vihjepalkki", "True");
        QVERIFY(fx.start(fx.env.makeCardFile("K.crf", QStringList{"A", "B", "C"})));
        Form1& f = fx.form();
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(f.Data1, &move);
        QCOMPARE(f.Vihje->text(), QString("Selaa kortiston kortteja. Kortistossa on 3 kortti(a)"));
        QCOMPARE(f.vihje2->text(), QString("Selaa"));
        QCOMPARE(Browsing::navigatorHint(-1),
                 QString("Selaa kortiston kortteja. Kortistossa on 0 kortti(a)"));
    }

    void countCards_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("message");
        QTest::newRow("25 cards") << 25 << true << "Kortteja on: 25\nkortistossa: @path";
        QTest::newRow("empty card file") << 0 << true << "Ei kortteja";
        QTest::newRow("no card file open") << 0 << false << "Ei kortistoa avoinna";
    }

    void countCards()
    {
        QFETCH(int, cards);
        QFETCH(bool, open);
        QFETCH(QString, message);
        MainWindowFixture fx;
        QStringList titles;
        for (int i = 0; i < cards; ++i)
            titles << QString("Kortti %1").arg(i + 1);
        const QString file = cards ? fx.env.makeCardFile("K.crf", titles)
                                   : fx.env.makeCardFile("K.crf", QList<test::CardRow>{});
        QVERIFY(fx.start(open ? file : QString()));
        fx.prompts.answer(PromptAnswer::Ok);
        fx.form().action("mLasteK")->trigger();
        QCOMPARE(fx.prompts.messages(), QStringList{QString(message).replace("@path", file)});
        QCOMPARE(fx.prompts.asked().constLast().title, QString("Laskun tulos"));
        QCOMPARE(fx.prompts.asked().constLast().icon, PromptIcon::Information);
        QVERIFY(!fx.form().EditModeOn);
    }

    void walkingSkipsThePerCardWork()
    {
        MainWindowFixture fx;
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString bmp = fx.env.path("talo.bmp");
        QVERIFY(picture.save(bmp, "BMP"));
        QVERIFY(fx.start(fx.env.makeCardFile(
            "K.crf", QList<test::CardRow>{{"A", "", "", "", ""}, {"Talo", "teksti", "", bmp, "1/2"}})));
        Form1& f = fx.form();
        f.WalkingCards = true;
        f.navigator.moveNext();
        QVERIFY(f.k_KUVA->isHidden());
        f.WalkingCards = false;
        f.navigator.moveFirst();
        f.navigator.moveNext();
        QVERIFY(!f.k_KUVA->isHidden());
        QVERIFY(!f.Image1->isHidden());
        f.navigator.moveFirst();
        QVERIFY(f.k_KUVA->isHidden());
    }
};

MIRVANO_TEST_MAIN(TestBrowsing)
#include "tst_browsing.moc"
