#include "cards/cardlistcommand.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "search/searchcontroller.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

using namespace mirvano;
using test::MainWindowFixture;

namespace {

QByteArray digestOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// Presses Escape on the walk's progress once the walk has run for at least half a second and the
// progress shows; counts the timer ticks the window answered meanwhile.
class Canceller final {
public:
    explicit Canceller(QWidget& window) : m_window(window)
    {
        m_ticker.setInterval(20);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        m_clock.start();
        m_ticker.start();
    }

    int ticksBeforeEscape = 0;
    bool progressShown = false;

private:
    void tick()
    {
        ++m_ticks;
        auto* progress = m_window.findChild<QProgressDialog*>(QStringLiteral("walkProgress"));
        if (progressShown || m_clock.elapsed() < 500 || !progress || !progress->isVisible())
            return;
        progressShown = true;
        ticksBeforeEscape = m_ticks;
        QTest::keyClick(progress, Qt::Key_Escape);
    }

    QWidget& m_window;
    QTimer m_ticker;
    QElapsedTimer m_clock;
    int m_ticks = 0;
};

} // namespace

class TestLongWalks : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;
    QString file;

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<MainWindowFixture>();
        QList<test::CardRow> rows;
        rows.reserve(100000);
        // Long enough fields that either walk lasts well beyond half a second in the test build, with
        // the reading shared between threads.
        const QString body = QStringLiteral("Pitkähkö teksti, jota haku joutuu lukemaan. ").repeated(60);
        const QString titleTail = QStringLiteral(" pitkä otsikko").repeated(40);
        for (int i = 1; i <= 100000; ++i)
            rows << test::CardRow{QStringLiteral("Kortti %1").arg(i) + (i == 2 ? QString() : titleTail),
                                  body + QString::number(i),
                                  {},
                                  {},
                                  {}};
        file = fx->env.makeCardFile("iso.crf", rows);
        QVERIFY(!file.isEmpty());
    }

    void init()
    {
        fx->restart();
        QVERIFY(fx->start(file));
        QApplication::setActiveWindow(fx->window.get());
        QVERIFY(fx->navigator().moveNext());
    }

    void cleanup()
    {
        fx->window->hide();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void cleanupTestCase() { fx.reset(); }

    void escapeCancelsASearchPress()
    {
        const QByteArray before = digestOf(file);
        auto* word = fx->widget<QComboBox>("Combo1");
        word->setEditText("ei missään");
        fx->widget<QCheckBox>("option2")->setChecked(true);
        fx->widget<QCheckBox>("Option1")->setChecked(false);
        Canceller canceller(*fx->window);
        canceller.start();
        fx->window->search().searchNext();
        QVERIFY(canceller.progressShown);
        QVERIFY(canceller.ticksBeforeEscape > 1);
        // The card shown before stays, the search stands where it stood, nothing was asked.
        QCOMPARE(fx->boxText(1), QString("Kortti 2"));
        QCOMPARE(fx->mode(), CardMode::Browsing);
        QVERIFY(!fx->window->search().isInProgress());
        QCOMPARE(word->count(), 0);
        QVERIFY(fx->prompts.asked().isEmpty());
        QVERIFY(!fx->session().isWalking());
        QVERIFY(fx->box(1)->isVisible());
        QCOMPARE(digestOf(file), before);
    }

    void escapeCancelsTheCardList()
    {
        Canceller canceller(*fx->window);
        canceller.start();
        fx->window->cardList().run();
        QVERIFY(canceller.progressShown);
        QVERIFY(canceller.ticksBeforeEscape > 1);
        QCOMPARE(fx->boxText(1), QString("Kortti 2"));
        QVERIFY(fx->prompts.asked().isEmpty());
        QVERIFY(!fx->session().isWalking());
    }
};

MIRVANO_TEST_MAIN(TestLongWalks)
#include "tst_longwalks.moc"
