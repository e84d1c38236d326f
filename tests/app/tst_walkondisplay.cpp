// A long walk's progress as another program sees it on a real X display: the walk is held at each
// look by the test's clock, and an outside client looks for the dialog there. A window the program
// only asked for, in requests still waiting in its connection, is not on the display; nor is one the
// window manager waits to hear about.
#include "cards/cardsession.h"
#include "mainwindowfixture.h"
#include "platform/walkprogressdialog.h"
#include "search/searchcontroller.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace mirvano;
using test::MainWindowFixture;

namespace {

// The output of a tool, or nothing when it failed.
QByteArray run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The display's own view of a window: its picture as the server holds it.
QImage pictureOnDisplay(const QByteArray& windowId)
{
    QImage picture;
    picture.loadFromData(
        run(QStringLiteral("import"),
            {QStringLiteral("-window"), QString::fromLatin1(windowId), QStringLiteral("png:-")}));
    return picture;
}

// Whether the display shows what the widget draws: the share of the widget's dark pixels (its
// texts and frames) that are dark on the display too. A window whose drawing has not reached the
// display shows what lay beneath it.
double darkPixelsShown(const QImage& onDisplay, QWidget& widget)
{
    const QImage drawn = widget.grab().toImage();
    const auto dark = [](QRgb pixel) { return qGray(pixel) < 100; };
    int darkDrawn = 0;
    int darkShown = 0;
    for (int y = 0; y < std::min(drawn.height(), onDisplay.height()); ++y) {
        for (int x = 0; x < std::min(drawn.width(), onDisplay.width()); ++x) {
            if (!dark(drawn.pixel(x, y)))
                continue;
            ++darkDrawn;
            darkShown += dark(onDisplay.pixel(x, y)) ? 1 : 0;
        }
    }
    return darkDrawn == 0 ? 0.0 : double(darkShown) / darkDrawn;
}

// Holds the walk at each look: a second passes a look, so the progress shows at the first; from
// then on the test looks at the display, and presses Escape there once it has seen the dialog drawn.
class DisplayWatch final {
public:
    explicit DisplayWatch(QWidget& window) : m_window(window)
    {
        WalkProgressDialog::setClock([this] {
            look();
            return ++m_looks * 1000;
        });
    }
    ~DisplayWatch() { WalkProgressDialog::setClock({}); }
    Q_DISABLE_COPY_MOVE(DisplayWatch)

    bool seenDrawn = false;
    bool neverMapped = false;

private:
    void look()
    {
        auto* progress = m_window.findChild<QProgressDialog*>(QStringLiteral("walkProgress"));
        if (seenDrawn || neverMapped || !progress || !progress->isVisible())
            return;
        const QString title =
            QLatin1Char('^') + QRegularExpression::escape(progress->windowTitle()) + QLatin1Char('$');
        // The window manager maps a window a moment after the program has asked for it: the search
        // waits for the mapping, which needs nothing more of the program than what it has sent.
        const QByteArray found = run(QStringLiteral("xdotool"),
                                     {QStringLiteral("search"), QStringLiteral("--sync"),
                                      QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
        const QByteArray windowId = found.split('\n').value(0).trimmed();
        if (windowId.isEmpty()) {
            // Never mapped: the walk goes on to its end, unseen, and the test fails.
            neverMapped = true;
            return;
        }
        const QImage picture = pictureOnDisplay(windowId);
        if (picture.isNull() || darkPixelsShown(picture, *progress) < 0.9)
            return;
        seenDrawn = true;
        // The user's Escape, through the display, reaches the dialog the window manager made active.
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    }

    QWidget& m_window;
    qint64 m_looks = 0;
};

} // namespace

class TestWalkOnDisplay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Needs an X display (run under xvfb-run with QT_QPA_PLATFORM=xcb).");
        for (const char* tool : {"xdotool", "import"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed.").arg(QString::fromLatin1(tool))));
        }
    }

    // The search starts from a key the display sends, as a user's press does: the walk then runs
    // inside the program's handling of the display's events.
    void theProgressOfAHeldSearchIsDrawnOnTheDisplay()
    {
        MainWindowFixture fx;
        QList<test::CardRow> rows;
        // Enough cards for many looks; the walk is held at each.
        for (int i = 1; i <= 3000; ++i)
            rows << test::CardRow{QStringLiteral("Kortti %1").arg(i), QStringLiteral("teksti"), {}, {}, {}};
        QVERIFY(fx.start(fx.env.makeCardFile("iso.crf", rows)));
        fx.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.window.get()));
        fx.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx.window.get()));
        auto* word = fx.widget<QComboBox>("Combo1");
        word->setFocus();
        word->setEditText(QStringLiteral("ei missään"));
        DisplayWatch watch(*fx.window);
        QSignalSpy walks(&fx.session(), &CardSession::walkingChanged);
        QProcess press;
        press.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        // The walk begins and ends.
        QTRY_COMPARE_WITH_TIMEOUT(walks.size(), 2, 60000);
        QVERIFY2(watch.seenDrawn, "the progress dialog never reached the display while the walk was held");
        // Cancelled by the Escape the display sent: nothing was said.
        QVERIFY(fx.prompts.asked().isEmpty());
    }
};

MIRVANO_TEST_MAIN(TestWalkOnDisplay)
#include "tst_walkondisplay.moc"
