// The index's stored lists of row ids and of a changed card's keys: what goes in comes out, lists
// made for pieces of the card table join into the list of the whole, and damaged bytes are told
// apart from a list.
#include "search/keyset.h"
#include "search/postinglist.h"
#include "search/trigramcollector.h"
#include "search/trigramkeys.h"
#include "search/varint.h"
#include "testmain.h"

#include <QTest>

#include <algorithm>
#include <map>

using namespace mirvano;
using Runs = PostingList::Runs;

Q_DECLARE_METATYPE(PostingList::Runs)
Q_DECLARE_METATYPE(std::vector<qint64>)

namespace {

constexpr qint64 kMost = PostingList::mostRowId - 1;

Runs runsOf(const QList<qint64>& rowIds)
{
    PostingList::Writer writer;
    for (const qint64 rowId : rowIds)
        writer.append(rowId);
    return PostingList::decode(writer.finish()).value_or(Runs{{-1, -1}});
}

} // namespace

class TestPostingList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Row ids in, the same row ids out, consecutive ones as one run.
    void aListReadsAsWritten_data()
    {
        QTest::addColumn<QList<qint64>>("rowIds");
        QTest::addColumn<Runs>("runs");
        QTest::newRow("empty") << QList<qint64>{} << Runs{};
        QTest::newRow("one") << QList<qint64>{7} << Runs{{7, 7}};
        QTest::newRow("apart") << QList<qint64>{1, 3, 5} << Runs{{1, 1}, {3, 3}, {5, 5}};
        QTest::newRow("runs") << QList<qint64>{1, 2, 3, 10, 11, 20} << Runs{{1, 3}, {10, 11}, {20, 20}};
        QTest::newRow("negative and zero") << QList<qint64>{-5, -4, 0, 1} << Runs{{-5, -4}, {0, 1}};
        QTest::newRow("the ends of the numbering")
            << QList<qint64>{-kMost, kMost - 1, kMost} << Runs{{-kMost, -kMost}, {kMost - 1, kMost}};
    }
    void aListReadsAsWritten()
    {
        QFETCH(QList<qint64>, rowIds);
        QFETCH(Runs, runs);
        QCOMPARE(runsOf(rowIds), runs);
        QCOMPARE(PostingList::decode(PostingList::encode(runs)), std::optional<Runs>(runs));
    }

    // Lists made piece by piece and joined are the list of all the row ids, whether the pieces
    // meet inside a run or not.
    void piecesJoinIntoTheWhole_data()
    {
        QTest::addColumn<QList<qint64>>("first");
        QTest::addColumn<QList<qint64>>("second");
        QTest::addColumn<QList<qint64>>("third");
        QTest::newRow("a run across pieces")
            << QList<qint64>{1, 2} << QList<qint64>{3, 4} << QList<qint64>{5};
        QTest::newRow("gaps between") << QList<qint64>{1, 5} << QList<qint64>{9} << QList<qint64>{12, 13};
        QTest::newRow("an empty piece") << QList<qint64>{1} << QList<qint64>{} << QList<qint64>{2, 3};
        QTest::newRow("one open run each") << QList<qint64>{4} << QList<qint64>{5} << QList<qint64>{6};
    }
    void piecesJoinIntoTheWhole()
    {
        QFETCH(QList<qint64>, first);
        QFETCH(QList<qint64>, second);
        QFETCH(QList<qint64>, third);
        PostingList::Writer joined;
        for (const QList<qint64>& piece : {first, second, third}) {
            PostingList::Writer writer;
            for (const qint64 rowId : piece)
                writer.append(rowId);
            joined.appendAll(writer);
        }
        const QByteArray stored = joined.finish();
        QCOMPARE(PostingList::decode(stored), std::optional<Runs>(runsOf(first + second + third)));
        PostingList::Writer whole;
        for (const qint64 rowId : first + second + third)
            whole.append(rowId);
        QCOMPARE(stored, whole.finish());
    }

    void intersectionKeepsTheRowIdsInBoth()
    {
        const Runs a{{1, 10}, {20, 30}, {40, 40}};
        const Runs b{{5, 22}, {25, 25}, {29, 45}};
        QCOMPARE(PostingList::intersect(a, b), (Runs{{5, 10}, {20, 22}, {25, 25}, {29, 30}, {40, 40}}));
        QCOMPARE(PostingList::intersect(a, Runs{}), Runs{});
    }

    // Changed cards merged into a list: inside a run, next to one (joining two), apart, before and
    // after every run, and already there.
    void unionAddsRowIdsAndJoinsNeighbours_data()
    {
        QTest::addColumn<Runs>("runs");
        QTest::addColumn<std::vector<qint64>>("rowIds");
        QTest::addColumn<Runs>("united");
        QTest::newRow("none added") << Runs{{3, 5}} << std::vector<qint64>{} << Runs{{3, 5}};
        QTest::newRow("to no list") << Runs{} << std::vector<qint64>{4, 5, 9} << Runs{{4, 5}, {9, 9}};
        QTest::newRow("inside and already there")
            << Runs{{3, 8}} << std::vector<qint64>{3, 5, 8} << Runs{{3, 8}};
        QTest::newRow("joins two runs") << Runs{{1, 4}, {6, 9}} << std::vector<qint64>{5} << Runs{{1, 9}};
        QTest::newRow("before, after and apart")
            << Runs{{10, 12}, {20, 20}} << std::vector<qint64>{-3, 9, 13, 15, 21, 40}
            << Runs{{-3, -3}, {9, 13}, {15, 15}, {20, 21}, {40, 40}};
    }
    void unionAddsRowIdsAndJoinsNeighbours()
    {
        QFETCH(Runs, runs);
        QFETCH(std::vector<qint64>, rowIds);
        QFETCH(Runs, united);
        QCOMPARE(PostingList::unite(runs, rowIds), united);
        // What is stored reads back the same.
        QCOMPARE(PostingList::decode(PostingList::encode(united)), std::optional<Runs>(united));
    }

    // Bytes that are not a list, or a list cut short or overwritten, read as damage rather than
    // as fewer cards.
    void damageIsNotAList_data()
    {
        QTest::addColumn<QByteArray>("stored");
        const QByteArray sound = PostingList::encode({{1, 3}, {10, 10}, {300, 400}});
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("another mark") << QByteArray::fromHex("00ffff");
        QTest::newRow("cut inside a number") << sound.left(sound.size() - 1);
        QTest::newRow("cut between runs") << sound.left(sound.size() - 3);
        QTest::newRow("one more run") << sound + QByteArray::fromHex("02");
        QTest::newRow("a gap of nothing") << QByteArray::fromHex("5201") + QByteArray::fromHex("00");
        QTest::newRow("a number too long") << QByteArray::fromHex("5201ffffffffffffffffffff01");
        QTest::newRow("beyond the numbering")
            << QByteArray::fromHex("5201") + QByteArray::fromHex("feffffffffffffffff01");
    }
    void damageIsNotAList()
    {
        QFETCH(QByteArray, stored);
        QVERIFY(!PostingList::decode(stored));
    }

    // A list read from a file holds no row id outside what the file holds and no more of them than
    // the file can: one that claims more is refused at its count or at the first run past them.
    void aListPastItsBoundsIsRefused_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("within");
        const auto list = [](const Runs& runs) { return PostingList::encode(runs); };
        QTest::newRow("inside") << list({{10, 19}, {100, 100}}) << true;
        QTest::newRow("as many as the file holds") << list({{10, 29}}) << true;
        QTest::newRow("one more than the file holds") << list({{10, 30}}) << false;
        QTest::newRow("below the lowest") << list({{9, 9}, {50, 50}}) << false;
        QTest::newRow("above the highest") << list({{50, 50}, {101, 101}}) << false;
        QTest::newRow("one run of three billion") << list({{10, 3'000'000'009}}) << false;
        // A count that claims billions over a short list: refused by its count alone.
        QTest::newRow("a count beyond its runs")
            << QByteArray("R") + QByteArray::fromHex("80bcc1960b") + list({{10, 10}}).sliced(2) << false;
    }
    void aListPastItsBoundsIsRefused()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, within);
        const PostingList::Bounds bounds{10, 100, 20};
        qsizetype visited = 0;
        const bool read =
            PostingList::forEachRun(stored, bounds, [&visited](const PostingList::Run&) { ++visited; });
        QCOMPARE(read, within);
        QCOMPARE(PostingList::decode(stored, bounds).has_value(), within);
        if (!within)
            QVERIFY2(visited <= 1, qPrintable(QString::number(visited)));
    }

    // A changed card's keys as stored beside the lists, and damage to them.
    void keySetsReadAsWritten()
    {
        const std::vector<quint64> keys{0, 1, 77, TrigramKeys::key(u'ä', u'ö', 0xFFFF)};
        const std::optional<std::vector<quint64>> read = KeySet::decode(KeySet::encode(keys));
        QVERIFY(read);
        QCOMPARE(*read, keys);
        QVERIFY(KeySet::containsAll(keys, {1, 77}));
        QVERIFY(!KeySet::containsAll(keys, {1, 78}));
        QVERIFY(KeySet::decode(KeySet::encode({})).has_value());
        QVERIFY(!KeySet::decode(QByteArray::fromHex("00")));
        QVERIFY(!KeySet::decode(QByteArrayLiteral("K") + QByteArray::fromHex("0100")));
        QVERIFY(!KeySet::decode(QByteArrayLiteral("K") + QByteArray::fromHex("80")));
    }

    // Each card is in the list of each key its texts hold, once, whether the key's characters
    // are common ones (looked up straight) or not (hashed), and whatever case they are in.
    void theCollectorListsEachCardUnderItsKeys()
    {
        TrigramCollector collector;
        std::array<QString, 3> first{QStringLiteral("Aaaa"), QStringLiteral("ab"), QStringLiteral("aaa")};
        std::array<QString, 3> second{QStringLiteral("€uro AAA"), QString(), QString()};
        std::array<QString, 3> third{QString(), QStringLiteral("X€U"), QStringLiteral("€uro")};
        collector.addCard(1, first);
        collector.addCard(2, second);
        collector.addCard(5, third);
        collector.finish();
        QCOMPARE(QList<qint64>(collector.rowIds().begin(), collector.rowIds().end()),
                 (QList<qint64>{1, 2, 5}));
        std::map<quint64, Runs> lists;
        collector.forEach([&lists](quint64 key, const PostingList::Writer& list) {
            PostingList::Writer copy;
            copy.appendAll(list);
            lists[key] = PostingList::decode(copy.finish()).value_or(Runs{{-1, -1}});
        });
        const auto listOf = [&lists](const char16_t* word) {
            const auto found = lists.find(TrigramKeys::key(word[0], word[1], word[2]));
            return found == lists.end() ? Runs{} : found->second;
        };
        QCOMPARE(listOf(u"aaa"), (Runs{{1, 2}}));
        QCOMPARE(listOf(u"€ur"), (Runs{{2, 2}, {5, 5}}));
        QCOMPARE(listOf(u"x€u"), (Runs{{5, 5}}));
        QCOMPARE(listOf(u"o a"), (Runs{{2, 2}}));
        QCOMPARE(listOf(u"ab\0"), Runs{});
        QCOMPARE(lists.size(), std::size_t(7));
        std::vector<quint64> keys = collector.keys();
        QCOMPARE(keys.size(), lists.size());
        QVERIFY(std::is_sorted(keys.begin(), keys.end()));
    }

    // The common characters' codes fit the collector's table of three six-bit codes, one code each.
    void commonCharactersHaveCodesOfTheirOwn()
    {
        const std::array<quint8, 256> codes = TrigramCollector::commonCodes();
        QList<quint8> used;
        for (const quint8 code : codes) {
            if (code == 0)
                continue;
            QVERIFY(code < 64);
            QVERIFY(!used.contains(code));
            used << code;
        }
        QVERIFY(codes[u'a'] != 0 && codes[u'ö'] != 0 && codes[u' '] != 0);
        QCOMPARE(codes[u'A'], quint8(0));
    }

    void varintsAtTheirLimits()
    {
        for (const quint64 value : {quint64{0}, quint64{127}, quint64{128}, ~quint64{0}}) {
            QByteArray bytes;
            Varint::append(bytes, value);
            qsizetype at = 0;
            quint64 read = 1;
            QVERIFY(Varint::read(bytes, at, read));
            QCOMPARE(read, value);
            QCOMPARE(at, bytes.size());
        }
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestPostingList)
#include "tst_postinglist.moc"
