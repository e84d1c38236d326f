#include "cards/recordnavigator.h"
#include "search/cardtextwalk.h"
#include "search/searchpress.h"
#include "searchfixtures.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QFile>
#include <QTest>

using namespace mirvano;

namespace {

QList<qint64> range(qint64 first, qint64 count)
{
    QList<qint64> ids;
    for (qint64 i = 0; i < count; ++i)
        ids << first + i;
    return ids;
}

// Each card's text names its row id, so a text read from the wrong card or file shows.
QString textOf(qint64 rowId)
{
    return QStringLiteral("Teksti %1 ahven").arg(rowId);
}

struct Visited {
    QList<qint64> rowIds;
    QStringList texts;
};

Visited walkTexts(RecordNavigator& cards, qint64 afterRowId, bool* read)
{
    Visited visited;
    *read =
        CardTextWalk::walk(cards, CardField::Text, afterRowId, [&visited](qint64 rowId, QStringView text) {
            visited.rowIds << rowId;
            visited.texts << text.toString();
            return true;
        });
    return visited;
}

QStringList textsOf(const QList<qint64>& rowIds, const std::function<QString(qint64)>& text)
{
    QStringList texts;
    for (const qint64 rowId : rowIds)
        texts << text(rowId);
    return texts;
}

} // namespace

// The walk reads the card file in ranges of row ids, several at once over connections of their own.
class TestCardTextWalk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Ranges are planned from how close the row ids lay so far; wherever they lie, and wherever
    // the walk starts, every card after the start is visited once, in table order.
    void visitsEveryCardOnceInOrder_data()
    {
        QTest::addColumn<QList<qint64>>("rowIds");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<int>("longText");
        QList<qint64> squares;
        for (qint64 i = 1; i <= 1500; ++i)
            squares << i * i;
        const QList<qint64> fewThenMany = range(1, 10) + range(1'000'000'000, 3000);
        QTest::newRow("one after another") << range(1, 3000) << qint64(0) << 0;
        QTest::newRow("from a card deep in the file") << range(1, 3000) << qint64(1234) << 0;
        QTest::newRow("from the last card") << range(1, 3000) << qint64(3000) << 0;
        QTest::newRow("gaps that grow") << squares << qint64(0) << 0;
        QTest::newRow("a few, a gap, then many close together") << fewThenMany << qint64(0) << 0;
        QTest::newRow("many, then one far away")
            << range(1, 2500) + QList<qint64>{qint64(1) << 50} << qint64(0) << 0;
        QTest::newRow("the largest row id")
            << range(1, 300) + QList<qint64>{std::numeric_limits<qint64>::max()} << qint64(0) << 0;
        QTest::newRow("long texts") << range(1, 40) << qint64(0) << 300'000;
    }

    void visitsEveryCardOnceInOrder()
    {
        QFETCH(QList<qint64>, rowIds);
        QFETCH(qint64, after);
        QFETCH(int, longText);
        const auto text = [longText](qint64 rowId) {
            return longText > 0 ? textOf(rowId) + QString(longText, QLatin1Char('x')) : textOf(rowId);
        };
        test::TestEnvironment env;
        RecordNavigator cards;
        cards.bind(test::makeCardFileWithRowIds(env, "rivit.crf", rowIds, text), "tietoa");
        QVERIFY(cards.reload());
        bool read = false;
        const Visited visited = walkTexts(cards, after, &read);
        QVERIFY(read);
        QList<qint64> expected;
        for (const qint64 rowId : std::as_const(rowIds)) {
            if (rowId > after)
                expected << rowId;
        }
        QCOMPARE(visited.rowIds, expected);
        QCOMPARE(visited.texts, textsOf(expected, text));
    }

    // A search that goes on from a card finds the next card with the word, even across gaps.
    void findsTheCardAfterAGap()
    {
        test::TestEnvironment env;
        const QList<qint64> rowIds = range(1, 10) + range(1'000'000'000, 3000);
        constexpr qint64 wanted = 1'000'000'000 + 2222;
        const auto text = [](qint64 rowId) {
            return rowId == wanted || rowId == 5 ? QStringLiteral("hauki ui") : textOf(rowId);
        };
        RecordNavigator cards;
        cards.bind(test::makeCardFileWithRowIds(env, "aukko.crf", rowIds, text), "tietoa");
        QVERIFY(cards.reload());
        SearchState state;
        const SearchResult first = pressSearch(cards, "HAUKI", {CardField::Text, false}, 1, state);
        QCOMPARE(first.rowId, qint64(5));
        const SearchResult second = pressSearch(cards, "HAUKI", {CardField::Text, false}, 5, state);
        QCOMPARE(second.kind, SearchResult::Kind::Hit);
        QCOMPARE(second.rowId, wanted);
        QCOMPARE(second.cardsPassed, 10 - 5 + 2222 + 1);
    }

    // What the walk reads comes from the file the navigator has open, even when the name now stands
    // for another file (moved over it) or for none (removed); the walk's own thread then reads alone.
    void readsOnlyTheFileOpenedFirst_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("another file moved over it") << true;
        QTest::newRow("removed") << false;
    }

    void readsOnlyTheFileOpenedFirst()
    {
        QFETCH(bool, replaced);
        test::TestEnvironment env;
        const QList<qint64> rowIds = range(1, 3000);
        const QString path = test::makeCardFileWithRowIds(env, "eka.crf", rowIds, textOf);
        const QString other = test::makeCardFileWithRowIds(env, "toka.crf", rowIds, [](qint64 rowId) {
            return QStringLiteral("Toinen %1 hauki").arg(rowId);
        });
        RecordNavigator cards;
        cards.bind(path, "tietoa");
        QVERIFY(cards.reload());
        QVERIFY(QFile::remove(path));
        if (replaced)
            QVERIFY(QFile::rename(other, path));
        bool read = false;
        const Visited visited = walkTexts(cards, 0, &read);
        QVERIFY(read);
        QCOMPARE(visited.rowIds, rowIds);
        QCOMPARE(visited.texts, textsOf(rowIds, textOf));
        SearchState state;
        QCOMPARE(pressSearch(cards, "hauki", {CardField::Text, false}, 1, state).kind,
                 SearchResult::Kind::Ended);
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestCardTextWalk)
#include "tst_cardtextwalk.moc"
