/*
 * Checks where the main window's controls go when it is maximised, enlarged, minimised or
 * restored, and when the hint bar is switched. The first tests call WindowLayout directly: a State
 * with the current places goes in, and a Result with optional places and visibilities comes out,
 * with no window needed. The next ones check that WindowControls links each placed control to a
 * widget. The last ones drive a real window through MainWindowFixture and compare its widgets,
 * measured in twips, with the same design values. Window state changes arrive late from the window
 * system, so those checks wait.
 */
#include "app/mainwindow.h"
#include "app/windowlayout.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "platform/widgetgeometry.h"
#include "platform/windowcontrols.h"
#include "testmain.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;

// Lets WindowControl be a column type in the test tables. The macro has to stand outside any
// namespace, hence the full name.
Q_DECLARE_METATYPE(mirvano::WindowControl)

namespace {

// The controls' design places that the maximised layout reads heights from.
WindowLayout::Geometry designPlaces(bool bigNavigator)
{
    // Places are in twips. Controls not set below keep a null rectangle.
    WindowLayout::Geometry g{};
    // The enum's value is the index into the array. Of the places below, just the navigator's
    // depends on the argument: 315 high at 5160, or 510 high at 4980, so its lower edge moves by
    // no more than 15 (5475 or 5490).
    const auto set = [&g](WindowControl control, QRect place) { g[std::size_t(control)] = place; };
    set(WindowControl::PictureButton, QRect(5850, 5100, 2325, 390));
    set(WindowControl::DeleteOrCancelButton, QRect(5850, 4695, 2325, 375));
    set(WindowControl::NewOrSaveButton, QRect(5850, 4290, 2325, 375));
    set(WindowControl::SourceLabel, QRect(45, 4305, 1800, 195));
    set(WindowControl::WordLabel, QRect(1905, 4965, 400, 195));
    set(WindowControl::SourceBox, QRect(45, 4500, 4365, 330));
    set(WindowControl::ChangeTemplateButton, QRect(4845, 4515, 825, 330));
    set(WindowControl::AddTemplateButton, QRect(4845, 4875, 825, 330));
    set(WindowControl::AutoAddBox, QRect(4845, 5250, 195, 195));
    set(WindowControl::TitlesBox, QRect(4830, 4500, 195, 195));
    set(WindowControl::Navigator, QRect(45, bigNavigator ? 4980 : 5160, 1800, bigNavigator ? 510 : 315));
    set(WindowControl::HintText, QRect(0, 0, 6555, 270));
    set(WindowControl::HintTitle, QRect(6570, 0, 1650, 270));
    set(WindowControl::TextBox, QRect(45, 1290, 8130, 2895));
    return g;
}

// A control that the layout left unplaced reads as a null rectangle, with top and width 0, so a
// comparison fails with a readable value instead of an exception.
QRect placed(const WindowLayout::Result& result, WindowControl control)
{
    return result.geometry[std::size_t(control)].value_or(QRect());
}

// There are three answers: show, hide, or no value when the layout leaves the control's visibility
// as it is.
std::optional<bool> shown(const WindowLayout::Result& result, WindowControl control)
{
    return result.visible[std::size_t(control)];
}

} // namespace

// Lengths here are twips, except those taken straight from a widget's size(), height() or
// geometry(), which are pixels.
class TestWindowLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    // The maximised window's places, from its size, the hint bar and the navigator's height.
    void maximisedPlaces_data()
    {
        QTest::addColumn<bool>("hintBar");
        QTest::addColumn<int>("navigatorHeight");
        // This and the next columns are expected results, named after the widgets' object names:
        // Combo1 is WordBox, Text2 is TextBox and Command1 is PictureButton.
        QTest::addColumn<int>("comboTop");
        QTest::addColumn<int>("text2Height");
        QTest::addColumn<int>("command1Top");
        QTest::addColumn<int>("navigatorTop");
        // Screen 19200 x 13500 twips; the hint bar is 270 high.
        QTest::newRow("hint bar hidden")
            << false << 315 << 13500 - 1330 << 13500 - 3700 << 13500 - 1400 << 13500 - 1330;
        // The bar takes its own 270 from everything, but the bottom row moves further. The combo
        // box goes from 12170 to 11790, which is 270 + 110, Command1 from 12100 to 11730, which is
        // 270 + 100, and the text box loses exactly 270.
        QTest::newRow("hint bar shown") << true << 315 << 13500 - 1440 - 270 << 13500 - 3700 - 270
                                        << 13500 - 1500 - 270 << 13500 - 1440 - 270;
        // The big navigator is 195 taller but starts 190 higher, at 11980 instead of 12170, so its
        // lower edge moves from 12485 to 12490. The other controls stay where the small one has
        // them.
        QTest::newRow("big navigator")
            << false << 510 << 13500 - 1330 << 13500 - 3700 << 13500 - 1400 << 13500 - 1530 + 10;
        // The same 190 applies with the bar shown: 11790 becomes 11600.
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
        // The places and the flag both come from the one height column, so they cannot describe
        // different navigators.
        state.current = designPlaces(navigatorHeight == 510);
        state.bigNavigator = navigatorHeight == 510;
        state.hintBarShown = hintBar;
        // Set for the rows without the bar too, which shows that the height counts only when
        // hintBarShown is true.
        state.hintBarHeight = 270;
        const WindowLayout::Result r = WindowLayout::maximised(state, QSize(19200, 13500));
        using C = WindowControl;
        QCOMPARE(placed(r, C::WordBox).top(), comboTop);
        QCOMPARE(placed(r, C::NewCardButton).top(), comboTop);
        QCOMPARE(placed(r, C::TextBox).height(), text2Height);
        QCOMPARE(placed(r, C::TextBox).width(), 19200 - 100);
        QCOMPARE(placed(r, C::TitleBox).width(), 19200 - 840);
        // The title's text has to wrap at the widened box, so its margin equals the box's width,
        // 18360.
        QCOMPARE(r.titleRightMargin, 19200 - 840);
        QCOMPARE(placed(r, C::PictureButton).top(), command1Top);
        // Buttons stacked upwards from "Kuva", 15 twips apart.
        QCOMPARE(placed(r, C::DeleteOrCancelButton).top(), command1Top - 390 - 15);
        // In the first row Command1 is at 12100, which puts the button above it at 12100 - 390 -
        // 15 = 11695 and this one at 11695 - 375 - 15 = 11305.
        QCOMPARE(placed(r, C::NewOrSaveButton).top(), command1Top - 390 - 15 - 375 - 15);
        // This comes out level with NewOrSaveButton, at 11305 in the first row.
        QCOMPARE(placed(r, C::SourceLabel).top(), placed(r, C::DeleteOrCancelButton).top() - 375 - 15);
        // The box begins 10 above the label's lower edge: 11305 + 195 - 10 = 11490.
        QCOMPARE(placed(r, C::SourceBox).top(), placed(r, C::SourceLabel).top() + 195 - 10);
        // 330 is the upper button's height and 30 the gap, the same 360 step as in the design
        // places (4515 to 4875).
        QCOMPARE(placed(r, C::AddTemplateButton).top(), placed(r, C::ChangeTemplateButton).top() + 330 + 30);
        QCOMPARE(placed(r, C::Navigator).top(), navigatorTop);
        // The layout moves the navigator but must keep the height it was given.
        QCOMPARE(placed(r, C::Navigator).height(), navigatorHeight);
        // The hint labels share the screen's width only while the bar shows.
        QCOMPARE(r.geometry[std::size_t(C::HintText)].has_value(), hintBar);
        if (hintBar) {
            // The text ends at 17550, where the title begins, so the two fill the screen's width
            // without a gap.
            QCOMPARE(placed(r, C::HintText).width(), 19200 - 1650);
            QCOMPARE(placed(r, C::HintTitle).left(), 19200 - 1650);
        }
    }

    // Back from the maximised places, the normal window puts each control where its table says.
    void normalPlaces_data()
    {
        QTest::addColumn<WindowControl>("control");
        // "top", "width" or "height"
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("value");
        using C = WindowControl;
        // The row names are the widgets' object names. Text2 has two rows, as both its height and
        // its width change, so those names say which is meant.
        const std::tuple<const char*, C, const char*, int> rows[] = {
            {"cmdGO", C::StartOverButton, "top", 5160},
            {"Command4", C::SearchButton, "top", 5160},
            {"Combo1", C::WordBox, "top", 5160},
            {"cUusi", C::NewCardButton, "top", 5160},
            {"cPoista", C::DeleteCardButton, "top", 5160},
            {"Image1", C::PictureIndicator, "top", 5160},
            {"Text1", C::TitleBox, "width", 7800},
            {"Text2 height", C::TextBox, "height", 2895},
            {"Text2 width", C::TextBox, "width", 8130},
            {"Text3", C::SourceBox, "top", 4500},
            {"UniNappi", C::NewOrSaveButton, "top", 4290},
            {"UniPoista", C::DeleteOrCancelButton, "top", 4695},
            {"Command1", C::PictureButton, "top", 5100},
            {"Label3", C::SourceLabel, "top", 4305},
            {"Label7", C::SearchHeading, "top", 4305},
            {"Label11", C::TemplatesLabel, "top", 4305},
            {"Label4", C::WordLabel, "top", 4965},
            {"Option1", C::TitlesBox, "top", 4500},
            {"Label8", C::TitlesLabel, "top", 4500},
            {"option2", C::TextsBox, "top", 4710},
            {"Label9", C::TextsLabel, "top", 4710},
            {"Curr", C::ShownCardBox, "top", 4920},
            {"Label10", C::ShownCardLabel, "top", 4920},
            {"Command5", C::ChangeTemplateButton, "top", 4515},
            {"nLisääMalli", C::AddTemplateButton, "top", 4875},
            {"Check1", C::AutoAddBox, "top", 5250},
            {"Label6", C::AutoAddLabel, "top", 5250},
            {"Vihje", C::HintText, "width", 6555},
            {"Frame1", C::Toolbar, "width", 8130},
            {"Data1", C::Navigator, "top", 5160},
        };
        for (const auto& [name, control, what, value] : rows)
            QTest::newRow(name) << control << QString::fromLatin1(what) << value;
    }

    void normalPlaces()
    {
        QFETCH(WindowControl, control);
        QFETCH(QString, what);
        QFETCH(int, value);
        WindowLayout::State state;
        state.current = designPlaces(false);
        // The maximised layout is applied first so that the normal one starts from spread places.
        // Starting from the design places, a control it forgot to move back would go unnoticed.
        const WindowLayout::Result maximised = WindowLayout::maximised(state, QSize(19200, 13500));
        // A control for which the maximised layout gives no place stays where it was, as it would
        // in the window.
        for (std::size_t i = 0; i < state.current.size(); ++i)
            state.current[i] = maximised.geometry[i].value_or(state.current[i]);
        // For the text box, for example, the height is 9800 after maximising and has to come back
        // as 2895. A control left out here gives 0, which matches no row.
        const QRect place = placed(WindowLayout::normal(state), control);
        // Anything other than "top" or "width" is read as the height, so a misspelt word in the
        // table would compare the wrong measure.
        const int actual = what == "top" ? place.top() : what == "width" ? place.width() : place.height();
        QCOMPARE(actual, value);
    }

    // A card whose picture takes the whole text area shows its text when maximised.
    void wholePictureShowsTheTextWhenMaximised()
    {
        WindowLayout::State state;
        state.current = designPlaces(false);
        state.wholePicture = true;
        state.pictureIndicatorShown = true;
        const WindowLayout::Result r = WindowLayout::maximised(state, QSize(19200, 13500));
        QCOMPARE(shown(r, WindowControl::TextBox), true);
        QCOMPARE(shown(r, WindowControl::TextLabel), true);
        QCOMPARE(shown(r, WindowControl::Picture), false);
        QCOMPARE(shown(r, WindowControl::PictureCaption), false);
        // Without a whole picture the maximised layout must have no say about the picture, which
        // is why no value is expected here rather than true.
        state.wholePicture = false;
        QCOMPARE(shown(WindowLayout::maximised(state, QSize(19200, 13500)), WindowControl::Picture),
                 std::nullopt);
        // In the normal window the caption is shown again; pictureIndicatorShown is still set from
        // above.
        QCOMPARE(shown(WindowLayout::normal(state), WindowControl::PictureCaption), true);
    }

    // Every control the layout places has its widget, named by its panel; the object names stay
    // those that tests and screen readers know.
    void everyPlacedControlHasItsWidget_data()
    {
        QTest::addColumn<WindowControl>("control");
        QTest::addColumn<QString>("objectName");
        // The object names are written out here on purpose: renaming a widget breaks this table,
        // and with it the lookups by name in other tests.
        const std::pair<WindowControl, const char*> controls[] = {
            {WindowControl::Toolbar, "Frame1"},
            {WindowControl::HintBar, "Picture2"},
            {WindowControl::HintText, "Vihje"},
            {WindowControl::HintTitle, "vihje2"},
            {WindowControl::TitleBox, "Text1"},
            {WindowControl::TextLabel, "Label2"},
            {WindowControl::TextBox, "Text2"},
            {WindowControl::SourceLabel, "Label3"},
            {WindowControl::SourceBox, "Text3"},
            {WindowControl::PictureCaption, "Label5"},
            {WindowControl::Picture, "k_KUVA"},
            {WindowControl::PictureIndicator, "Image1"},
            {WindowControl::PictureButton, "Command1"},
            {WindowControl::Navigator, "Data1"},
            {WindowControl::NewOrSaveButton, "UniNappi"},
            {WindowControl::DeleteOrCancelButton, "UniPoista"},
            {WindowControl::NewCardButton, "cUusi"},
            {WindowControl::DeleteCardButton, "cPoista"},
            {WindowControl::SearchHeading, "Label7"},
            {WindowControl::TitlesBox, "Option1"},
            {WindowControl::TitlesLabel, "Label8"},
            {WindowControl::TextsBox, "option2"},
            {WindowControl::TextsLabel, "Label9"},
            {WindowControl::ShownCardBox, "Curr"},
            {WindowControl::ShownCardLabel, "Label10"},
            {WindowControl::WordLabel, "Label4"},
            {WindowControl::WordBox, "Combo1"},
            {WindowControl::SearchButton, "Command4"},
            {WindowControl::StartOverButton, "cmdGO"},
            {WindowControl::TemplatesLabel, "Label11"},
            {WindowControl::ChangeTemplateButton, "Command5"},
            {WindowControl::AddTemplateButton, "nLisääMalli"},
            {WindowControl::AutoAddBox, "Check1"},
            {WindowControl::AutoAddLabel, "Label6"},
        };
        // The names are decoded as UTF-8 because "nLisääMalli" holds letters outside ASCII.
        for (const auto& [control, name] : controls)
            QTest::newRow(name) << control << QString::fromUtf8(name);
    }

    void everyPlacedControlHasItsWidget()
    {
        QFETCH(WindowControl, control);
        QFETCH(QString, objectName);
        // The fixture is not started: the controls have to be in place as soon as the window has
        // been constructed.
        MainWindowFixture fx;
        // This covers controls that the table does not list, such as a new enum value for which no
        // panel has set a widget.
        QCOMPARE(fx.window->controls().missing(), QList<WindowControl>{});
        const QWidget* widget = fx.window->controls().at(control);
        QVERIFY(widget);
        QCOMPARE(widget->objectName(), objectName);
        QVERIFY(fx.window->client()->isAncestorOf(widget));
    }

    void aControlNoPanelNamedIsMissing()
    {
        WindowControls controls;
        // One widget can stand for all the controls, since missing() is asked just about which
        // ones were set.
        QWidget somewhere;
        // Goes through the enum by number, so it relies on the values running from 0 to
        // windowControlCount - 1 without gaps.
        for (int i = 0; i < windowControlCount; ++i) {
            if (WindowControl(i) != WindowControl::WordBox)
                controls.set(WindowControl(i), &somewhere);
        }
        QCOMPARE(controls.missing(), QList<WindowControl>{WindowControl::WordBox});
    }

    // A maximised window, and a normal one the user makes bigger, spread the controls over it;
    // back at the design size, every control is back in its place.
    void spreadingAndRestoringTheWindow_data()
    {
        QTest::addColumn<bool>("maximise");
        QTest::newRow("maximised") << true;
        QTest::newRow("made bigger") << false;
    }

    void spreadingAndRestoringTheWindow()
    {
        QFETCH(bool, maximise);
        MainWindowFixture fx;
        QVERIFY(fx.start(fx.env.makeCardFile("Iso.crf", QStringList{"Eka"})));
        QWidget* text = fx.box(2);
        QWidget* combo = fx.window->findChild<QWidget*>("Combo1");
        const QRect normalText = WidgetGeometry::twipsOf(text);
        const QRect normalCombo = WidgetGeometry::twipsOf(combo);
        // Confirms that the window starts from the design size; the comparisons with 8130 and 2895
        // below mean nothing otherwise.
        QCOMPARE(normalText.size(), QSize(8130, 2895));
        const QSize designSize = fx.window->size();
        if (maximise)
            fx.window->showMaximized();
        else
            fx.window->resize(designSize + QSize(300, 200));
        // The window system carries out the new size in its own time, so this keeps checking until
        // the text box has widened or the wait runs out.
        QTRY_VERIFY(WidgetGeometry::twipsOf(text).width() > 8130);
        // Makes sure that the second row tests an enlarged normal window and not a maximised one.
        QCOMPARE(fx.window->isMaximized(), maximise);
        QVERIFY(WidgetGeometry::twipsOf(text).height() > 2895);
        QVERIFY(WidgetGeometry::twipsOf(combo).top() > normalCombo.top());
        // The bottom controls stay inside the window.
        QVERIFY(combo->geometry().bottom() < fx.window->centralWidget()->height());
        // The hint bar shown now takes its height from the text box.
        const int withoutBar = WidgetGeometry::twipsOf(text).height();
        // The change has to reach the layout before change() returns, as the next comparison does
        // not wait.
        fx.window->preferences().change([](Preferences& p) { p.hintBar = true; });
        QCOMPARE(WidgetGeometry::twipsOf(text).height(), withoutBar - 270);
        QWidget* bar = fx.window->findChild<QWidget*>("Picture2");
        QVERIFY(bar->isVisible());
        // QRect::bottom() is the last row inside the rectangle, so a bar that touches the lower
        // edge ends at height - 1.
        QCOMPARE(bar->geometry().bottom(), fx.window->centralWidget()->height() - 1);
        // The bar goes off before restoring; left on, it would still be part of the window when
        // the places are compared with those taken without it.
        fx.window->preferences().change([](Preferences& p) { p.hintBar = false; });
        if (maximise)
            fx.window->showNormal();
        else
            fx.window->resize(designSize);
        QTRY_VERIFY(!fx.window->isMaximized());
        // In the row that was not maximised the check above passes at once, so this is the one
        // that waits for the old size to take effect.
        QTRY_COMPARE(WidgetGeometry::twipsOf(text), normalText);
        QCOMPARE(WidgetGeometry::twipsOf(combo), normalCombo);
    }

    // The hint bar grows the normal window by its height and gives it back; shown while the
    // window is minimised, it changes nothing until the window comes back.
    void hintBarRoundTrip()
    {
        MainWindowFixture fx;
        QVERIFY(fx.start());
        const int designHeight = fx.window->height();
        QCOMPARE(fx.window->heightTwips(), 6240);
        fx.window->preferences().change([](Preferences& p) { p.hintBar = true; });
        // The window grows by 280, from 6240 to 6520, which is 10 more than the bar's own 270.
        QCOMPARE(fx.window->heightTwips(), 6520);
        QVERIFY(fx.window->height() > designHeight);
        fx.window->preferences().change([](Preferences& p) { p.hintBar = false; });
        QCOMPARE(fx.window->heightTwips(), 6240);
        // Pixels are compared as well, because rounding between twips and pixels could leave the
        // window a little off after each switch.
        QCOMPARE(fx.window->height(), designHeight);

        fx.window->showMinimized();
        QTRY_VERIFY(fx.window->isMinimized());
        fx.window->preferences().change([](Preferences& p) { p.hintBar = true; });
        // The preference is already on, but the height must not change until the window is back.
        QCOMPARE(fx.window->heightTwips(), 6240);
        fx.window->showNormal();
        // The growth put off while minimised is made up for on restoring, and that happens some
        // time after showNormal() returns.
        QTRY_COMPARE(fx.window->heightTwips(), 6520);
        QVERIFY(fx.window->findChild<QWidget*>("Picture2")->isVisible());
    }

    // A card whose picture fills the card shows its text while the window is maximised and its
    // picture alone again once the window is restored.
    void wholePictureCardAfterRestoring()
    {
        MainWindowFixture fx;
        // The picture has to lie under the program folder, because the card refers to it by the
        // relative path kuvat\koko.bmp. That path has a backslash, so this also needs it to be
        // found where the separator is a slash.
        QVERIFY(QDir().mkpath(fx.env.programFolder() + "/kuvat"));
        QImage picture(60, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(fx.env.programFolder() + "/kuvat/koko.bmp", "BMP"));
        // The last field, "1/1", goes with a picture that takes the whole card: the checks below
        // find the text hidden and the picture shown right after start-up.
        QVERIFY(fx.start(fx.env.makeCardFile(
            "Koko.crf", QList<test::CardRow>{{"Koko", "teksti", "", "kuvat\\koko.bmp", "1/1"}})));
        QWidget* text = fx.box(2);
        QWidget* cardPicture = fx.window->findChild<QWidget*>("k_KUVA");
        // isHidden() tells whether the widget itself was hidden, while isVisible() would also be
        // false when a parent is not shown.
        QVERIFY(text->isHidden());
        QVERIFY(!cardPicture->isHidden());
        fx.window->showMaximized();
        // The text appears when the window's new state arrives; by then the picture must already
        // be hidden, so the next check does not wait.
        QTRY_VERIFY(!text->isHidden());
        QVERIFY(cardPicture->isHidden());
        fx.window->showNormal();
        // Restoring has to bring back the card's own arrangement and not merely the normal places,
        // or the text would cover the picture's area.
        QTRY_VERIFY(text->isHidden());
        QVERIFY(!cardPicture->isHidden());
    }
};

// As a Q_OBJECT class in a .cpp file, the test needs the moc output included after it.
MIRVANO_TEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
