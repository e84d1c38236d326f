#include "app/mainwindow.h"
#include "app/windowlayout.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "platform/widgetgeometry.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;

namespace {

// The controls' design places that the maximised layout reads heights from.
WindowLayout::Geometry designPlaces(int navigatorHeight)
{
    return {{"Command1", QRect(5850, 5100, 2325, 390)},
            {"UniPoista", QRect(5850, 4695, 2325, 375)},
            {"UniNappi", QRect(5850, 4290, 2325, 375)},
            {"Label3", QRect(45, 4305, 1800, 195)},
            {"Label4", QRect(1905, 4965, 400, 195)},
            {"Text3", QRect(45, 4500, 4365, 330)},
            {"Command5", QRect(4845, 4515, 825, 330)},
            {"nLisääMalli", QRect(4845, 4875, 825, 330)},
            {"Check1", QRect(4845, 5250, 195, 195)},
            {"Option1", QRect(4830, 4500, 195, 195)},
            {"Data1", QRect(45, navigatorHeight == 315 ? 5160 : 4980, 1800, navigatorHeight)},
            {"Vihje", QRect(0, 0, 6555, 270)},
            {"vihje2", QRect(6570, 0, 1650, 270)},
            {"Text2", QRect(45, 1290, 8130, 2895)}};
}

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    // The maximised window's places, from its size, the hint bar and the navigator's height.
    void maximisedPlaces_data()
    {
        QTest::addColumn<bool>("hintBar");
        QTest::addColumn<int>("navigatorHeight");
        QTest::addColumn<int>("comboTop");
        QTest::addColumn<int>("text2Height");
        QTest::addColumn<int>("command1Top");
        QTest::addColumn<int>("navigatorTop");
        // Screen 19200 x 13500 twips; the hint bar is 270 high.
        QTest::newRow("hint bar hidden")
            << false << 315 << 13500 - 1330 << 13500 - 3700 << 13500 - 1400 << 13500 - 1330;
        QTest::newRow("hint bar shown") << true << 315 << 13500 - 1440 - 270 << 13500 - 3700 - 270
                                        << 13500 - 1500 - 270 << 13500 - 1440 - 270;
        QTest::newRow("big navigator")
            << false << 510 << 13500 - 1330 << 13500 - 3700 << 13500 - 1400 << 13500 - 1530 + 10;
        QTest::newRow("big navigator, hint bar shown")
            << true << 510 << 13500 - 1440 - 270 << 13500 - 3700 - 270 << 13500 - 1500 - 270
            << 13500 - 1640 - 270 + 10;
    }

    void maximisedPlaces()
    {
        QFETCH(bool, hintBar);
        QFETCH(int, navigatorHeight);
        QFETCH(int, comboTop);
        QFETCH(int, text2Height);
        QFETCH(int, command1Top);
        QFETCH(int, navigatorTop);
        WindowLayout::State state;
        state.current = designPlaces(navigatorHeight);
        state.hintBarShown = hintBar;
        state.hintBarHeight = 270;
        const WindowLayout::Result r = WindowLayout::maximised(state, QSize(19200, 13500));
        const auto& g = r.geometry;
        QCOMPARE(g.value("Combo1").top(), comboTop);
        QCOMPARE(g.value("cUusi").top(), comboTop);
        QCOMPARE(g.value("Text2").height(), text2Height);
        QCOMPARE(g.value("Text2").width(), 19200 - 100);
        QCOMPARE(g.value("Text1").width(), 19200 - 840);
        QCOMPARE(r.titleRightMargin, 19200 - 840);
        QCOMPARE(g.value("Command1").top(), command1Top);
        // Buttons stacked upwards from "Kuva", 15 twips apart.
        QCOMPARE(g.value("UniPoista").top(), command1Top - 390 - 15);
        QCOMPARE(g.value("UniNappi").top(), command1Top - 390 - 15 - 375 - 15);
        QCOMPARE(g.value("Label3").top(), g.value("UniPoista").top() - 375 - 15);
        QCOMPARE(g.value("Text3").top(), g.value("Label3").top() + 195 - 10);
        QCOMPARE(g.value("nLisääMalli").top(), g.value("Command5").top() + 330 + 30);
        QCOMPARE(g.value("Data1").top(), navigatorTop);
        QCOMPARE(g.value("Data1").height(), navigatorHeight);
        // The hint labels share the screen's width only while the bar shows.
        QCOMPARE(g.contains("Vihje"), hintBar);
        if (hintBar) {
            QCOMPARE(g.value("Vihje").width(), 19200 - 1650);
            QCOMPARE(g.value("vihje2").left(), 19200 - 1650);
        }
    }

    // A card whose picture takes the whole text area shows its text when maximised.
    void wholePictureShowsTheTextWhenMaximised()
    {
        WindowLayout::State state;
        state.current = designPlaces(315);
        state.wholePicture = true;
        state.pictureIndicatorShown = true;
        const WindowLayout::Result r = WindowLayout::maximised(state, QSize(19200, 13500));
        QCOMPARE(r.visible.value("Text2"), true);
        QCOMPARE(r.visible.value("Label2"), true);
        QCOMPARE(r.visible.value("k_KUVA", true), false);
        QCOMPARE(r.visible.value("Label5", true), false);
        state.wholePicture = false;
        QVERIFY(!WindowLayout::maximised(state, QSize(19200, 13500)).visible.contains("k_KUVA"));
        QCOMPARE(WindowLayout::normal(state).visible.value("Label5"), true);
    }

    // The window itself: maximising fills the screen, restoring puts every control back.
    void maximisingAndRestoringTheWindow()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("Iso.crf", QStringList{"Eka"})));
        QWidget* text = fx.box(2);
        QWidget* combo = fx.window->findChild<QWidget*>("Combo1");
        const QRect normalText = WidgetGeometry::twipsOf(text);
        const QRect normalCombo = WidgetGeometry::twipsOf(combo);
        QCOMPARE(normalText.size(), QSize(8130, 2895));
        fx.window->showMaximized();
        QTRY_VERIFY(fx.window->isMaximized());
        QTRY_VERIFY(WidgetGeometry::twipsOf(text).width() > 8130);
        QVERIFY(WidgetGeometry::twipsOf(text).height() > 2895);
        QVERIFY(WidgetGeometry::twipsOf(combo).top() > normalCombo.top());
        // The bottom controls stay inside the window.
        QVERIFY(combo->geometry().bottom() < fx.window->centralWidget()->height());
        // The hint bar shown while maximised takes its height from the text box.
        const int withoutBar = WidgetGeometry::twipsOf(text).height();
        fx.window->preferences().change([](Preferences& p) { p.hintBar = true; });
        QCOMPARE(WidgetGeometry::twipsOf(text).height(), withoutBar - 270);
        QWidget* bar = fx.window->findChild<QWidget*>("Picture2");
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->geometry().bottom(), fx.window->centralWidget()->height() - 1);
        fx.window->preferences().change([](Preferences& p) { p.hintBar = false; });
        fx.window->showNormal();
        QTRY_VERIFY(!fx.window->isMaximized());
        QTRY_COMPARE(WidgetGeometry::twipsOf(text), normalText);
        QCOMPARE(WidgetGeometry::twipsOf(combo), normalCombo);
    }
};

MIRVANO_TEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
