#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "search/cardlistcommand.h"
#include "search/searchcontroller.h"
#include "testmain.h"
#include "walkcanceller.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QTest>

#include <functional>

using namespace mirvano;
using test::MainWindowFixture;

namespace {

// An empty result means the file could not be opened; the digest of even an empty file has 32
// bytes.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace

class TestLongWalks : public QObject {
    Q_OBJECT

    // Runs a walk with Escape pressed at its second look and read only at its end. Whether the
    // progress showed.
    bool escapeAfterTheLastLook(const std::function<void()>& walk)
    {
        test::WalkCanceller canceller(*fx->window, 2, test::WalkCanceller::Escape::Waits);
        walk();
        return canceller.progressShown();
    }

    static constexpr int cardCount = 5000;
    std::unique_ptr<MainWindowFixture> fx;
    QString file;

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<MainWindowFixture>();
        QList<test::CardRow> rows;
        rows.reserve(cardCount);
        // Enough cards for many looks of the walk's progress, which stops the walk at its first.
        const QString body = QStringLiteral("Pitkähkö teksti, jota haku joutuu lukemaan. ").repeated(10);
        const QString titleTail = QStringLiteral(" pitkä otsikko").repeated(4);
        // Card 2 alone goes without the long tail, so the tests can compare its title with exactly
        // "Kortti 2".
        for (int i = 1; i <= cardCount; ++i)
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
        // Standing on card 2 rather than the first card shows the difference between staying put
        // and falling back to the start.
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
        // The words occur in no title or text, so without the cancel the search would go through
        // all the cards.
        word->setEditText("ei missään");
        fx->widget<QCheckBox>("option2")->setChecked(true);
        fx->widget<QCheckBox>("Option1")->setChecked(false);
        test::WalkCanceller canceller(*fx->window);
        fx->window->search().searchNext();
        QVERIFY(canceller.progressShown());
        // The card shown before stays, the search stands where it stood, nothing was asked (a walk to
        // the end would have said "Etsintä lopetettu.").
        QCOMPARE(fx->boxText(1), QString("Kortti 2"));
        QCOMPARE(fx->mode(), CardMode::Browsing);
        QVERIFY(!fx->window->search().isInProgress());
        // A cancelled search does not enter its word in the history.
        QCOMPARE(word->count(), 0);
        QVERIFY(fx->prompts.asked().isEmpty());
        QVERIFY(!fx->session().isWalking());
        QVERIFY(fx->box(1)->isVisible());
        // Equal digests show that neither the search nor its cancelling wrote to the card file.
        QCOMPARE(digestOf(file), before);
    }

    // The user presses Escape as the walk reads its last cards: the key is still waiting when the
    // walk ends, and a walk to its end would say "Etsintä lopetettu." and show the first card.
    void escapeAfterTheLastLookCancelsTheSearchPress_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("no card holds it") << "ei missään";
        QTest::newRow("the last card holds it") << QString::number(cardCount);
    }

    void escapeAfterTheLastLookCancelsTheSearchPress()
    {
        QFETCH(QString, word);
        auto* wordBox = fx->widget<QComboBox>("Combo1");
        wordBox->setEditText(word);
        fx->widget<QCheckBox>("option2")->setChecked(true);
        fx->widget<QCheckBox>("Option1")->setChecked(false);
        QVERIFY(escapeAfterTheLastLook([this] { fx->window->search().searchNext(); }));
        QCOMPARE(fx->boxText(1), QString("Kortti 2"));
        QVERIFY(fx->prompts.asked().isEmpty());
        QVERIFY(!fx->window->search().isInProgress());
        QCOMPARE(wordBox->count(), 0);
        QVERIFY(!fx->session().isWalking());
    }

    // The same for the card list: a walk to its end would open the list, where the waiting Escape
    // would close it and show the list's first card.
    void escapeAfterTheLastLookCancelsTheCardList()
    {
        QVERIFY(escapeAfterTheLastLook([this] { fx->window->cardList().run(); }));
        QCOMPARE(fx->boxText(1), QString("Kortti 2"));
        QVERIFY(fx->prompts.asked().isEmpty());
        QVERIFY(!fx->session().isWalking());
    }

    void escapeCancelsTheCardList()
    {
        test::WalkCanceller canceller(*fx->window);
        fx->window->cardList().run();
        // A walk to the end would have opened the card list window.
        QVERIFY(canceller.progressShown());
        QCOMPARE(fx->boxText(1), QString("Kortti 2"));
        QVERIFY(fx->prompts.asked().isEmpty());
        QVERIFY(!fx->session().isWalking());
    }
};

MIRVANO_TEST_MAIN(TestLongWalks)
#include "tst_longwalks.moc"
