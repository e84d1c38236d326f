// The lists pieces of the card table give each key, joined into one list a key: held whole or put
// aside in parts as they pass the memory allowed, the same lists come out, and a part that cannot be
// kept or read back fails the join instead of losing cards.
#include "searchindex/listjoiner.h"
#include "searchindex/postinglist.h"
#include "testmain.h"

#include <QTest>

#include <map>

using namespace mirvano;
using Runs = PostingList::Runs;
// Each piece's row ids of each key.
using Pieces = QList<QMap<quint64, QList<qint64>>>;

Q_DECLARE_METATYPE(Pieces)

namespace {

// Staging in memory, which can refuse to keep and lose what it kept.
struct MemoryStaging {
    std::map<qint64, QByteArray> kept;
    bool refuse = false;

    ListJoiner::Staging staging()
    {
        return {[this](QByteArrayView bytes) -> std::optional<qint64> {
                    if (refuse)
                        return std::nullopt;
                    const auto number = qint64(kept.size()) + 100;
                    kept[number] = bytes.toByteArray();
                    return number;
                },
                [this](qint64 number) -> std::optional<QByteArray> {
                    const auto found = kept.find(number);
                    if (found == kept.end())
                        return std::nullopt;
                    return found->second;
                }};
    }
};

// Joins the pieces; false when a piece could not be put aside.
bool join(ListJoiner& joiner, const Pieces& pieces)
{
    for (const auto& piece : pieces) {
        for (auto list = piece.begin(); list != piece.end(); ++list) {
            PostingList::Writer writer;
            for (const qint64 rowId : list.value())
                writer.append(rowId);
            joiner.add(list.key(), writer);
        }
        if (!joiner.pieceJoined())
            return false;
    }
    return true;
}

std::optional<std::map<quint64, QByteArray>> joined(ListJoiner& joiner)
{
    std::map<quint64, QByteArray> lists;
    quint64 before = 0;
    bool rising = true;
    if (!joiner.forEach([&](quint64 key, QByteArrayView list) {
            rising = rising && (lists.empty() || key > before);
            before = key;
            lists[key] = list.toByteArray();
            return true;
        }))
        return std::nullopt;
    if (!rising)
        return std::nullopt;
    return lists;
}

// What the lists should be: every piece's row ids of a key, in order, as one list.
std::map<quint64, QByteArray> expectedOf(const Pieces& pieces)
{
    std::map<quint64, PostingList::Writer> writers;
    for (const auto& piece : pieces) {
        for (auto list = piece.begin(); list != piece.end(); ++list) {
            for (const qint64 rowId : list.value())
                writers[list.key()].append(rowId);
        }
    }
    std::map<quint64, QByteArray> lists;
    for (auto& [key, writer] : writers)
        lists[key] = writer.finish();
    return lists;
}

Pieces manyKeys(int keys, int rowsEach)
{
    Pieces pieces(3);
    for (int piece = 0; piece < 3; ++piece) {
        for (int key = 0; key < keys; ++key) {
            QList<qint64> rowIds;
            for (int row = 0; row < rowsEach; ++row)
                rowIds << qint64(piece) * 1'000'000 + qint64(row) * 3 + key % 2;
            pieces[piece][quint64(key) * 7919] = rowIds;
        }
    }
    return pieces;
}

} // namespace

class TestListJoiner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every allowance gives the very lists of joining the row ids in one go: a run that goes on
    // across a piece or a part put aside stays one run, and a key missing from some pieces, or
    // found only in parts put aside or only in the last, is whole.
    void partsJoinIntoTheWholeLists_data()
    {
        QTest::addColumn<Pieces>("pieces");
        QTest::addColumn<qint64>("allowed");
        QTest::addColumn<bool>("putAside");
        const Pieces runsAcross{{{1, {1, 2, 3}}, {2, {2}}},
                                {{1, {4, 5, 9}}, {3, {4, 6}}},
                                {{1, {10, 11}}, {2, {12}}},
                                {{4, {13, 14}}, {1, {15}}}};
        const Pieces farApart{{{5, {-900, -3}}}, {{5, {0, 1}}, {6, {2}}}, {{6, {1'000'000'000}}}};
        for (const qint64 allowed : {qint64{0}, qint64{1}, qint64{4}}) {
            const QByteArray name = QByteArray::number(allowed) + " bytes allowed";
            QTest::newRow("runs across pieces, " + name) << runsAcross << allowed << (allowed > 0);
            QTest::newRow("far apart, " + name) << farApart << allowed << (allowed > 0);
        }
        // More keys than a chunk of a part takes.
        QTest::newRow("a part of several chunks") << manyKeys(3000, 60) << qint64{1} << true;
    }
    void partsJoinIntoTheWholeLists()
    {
        QFETCH(Pieces, pieces);
        QFETCH(qint64, allowed);
        QFETCH(bool, putAside);
        MemoryStaging memory;
        ListJoiner joiner(memory.staging(), allowed);
        QVERIFY(join(joiner, pieces));
        QCOMPARE(joiner.partCount() > 0, putAside);
        if (putAside)
            QVERIFY(memory.kept.size() >= std::size_t(joiner.partCount()));
        const std::map<quint64, QByteArray> expected = expectedOf(pieces);
        QCOMPARE(joiner.keyCount(), qsizetype(expected.size()));
        const std::optional<std::map<quint64, QByteArray>> lists = joined(joiner);
        QVERIFY(lists);
        QVERIFY(*lists == expected);
    }

    // A chunk of a part lost, cut short or out of its keys' order: the join fails, whatever key it
    // held.
    void aDamagedPartFailsTheJoin_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("the first chunk lost") << 0;
        QTest::newRow("the last chunk lost") << 1;
        QTest::newRow("a chunk cut short") << 2;
        QTest::newRow("a chunk emptied") << 3;
        QTest::newRow("keys out of order") << 4;
    }
    void aDamagedPartFailsTheJoin()
    {
        QFETCH(int, damage);
        MemoryStaging memory;
        ListJoiner joiner(memory.staging(), 1);
        QVERIFY(join(joiner, manyKeys(3000, 60)));
        QVERIFY(memory.kept.size() > 3);
        switch (damage) {
        case 0:
            memory.kept.erase(memory.kept.begin());
            break;
        case 1:
            memory.kept.erase(std::prev(memory.kept.end()));
            break;
        case 2:
            memory.kept.begin()->second.chop(1);
            break;
        case 3:
            memory.kept.begin()->second.clear();
            break;
        default:
            std::swap(memory.kept.begin()->second, std::next(memory.kept.begin())->second);
            break;
        }
        QVERIFY(!joined(joiner));
    }

    // Staging that cannot keep a part (a full disk) fails the piece that would have put it aside.
    void aPartThatCannotBeKeptFailsThePiece()
    {
        MemoryStaging memory;
        memory.refuse = true;
        ListJoiner joiner(memory.staging(), 1);
        QVERIFY(!join(joiner, {{{1, {1, 2, 3}}}, {{1, {5}}}}));
        // Within what is allowed, nothing is put aside and nothing fails.
        ListJoiner roomy(memory.staging(), 1 << 20);
        QVERIFY(join(roomy, {{{1, {1, 2, 3}}}, {{1, {5}}}}));
        QCOMPARE(roomy.partCount(), 0);
        QCOMPARE(joined(roomy)->size(), std::size_t{1});
    }

    // A writer put aside and taken back goes on as if it had never stopped.
    void aSavedWriterGoesOnWhereItStopped_data()
    {
        QTest::addColumn<QList<qint64>>("before");
        QTest::addColumn<QList<qint64>>("after");
        QTest::newRow("empty") << QList<qint64>{} << QList<qint64>{4, 5};
        QTest::newRow("a run going on") << QList<qint64>{1, 2, 3} << QList<qint64>{4, 5};
        QTest::newRow("runs apart") << QList<qint64>{-7, 1, 2, 9} << QList<qint64>{11, 12};
        QTest::newRow("nothing after") << QList<qint64>{1, 3} << QList<qint64>{};
    }
    void aSavedWriterGoesOnWhereItStopped()
    {
        QFETCH(QList<qint64>, before);
        QFETCH(QList<qint64>, after);
        PostingList::Writer whole;
        PostingList::Writer first;
        for (const qint64 rowId : before) {
            whole.append(rowId);
            first.append(rowId);
        }
        std::optional<PostingList::Writer> restored = PostingList::Writer::restore(first.saved());
        QVERIFY(restored);
        for (const qint64 rowId : after) {
            whole.append(rowId);
            restored->append(rowId);
        }
        QCOMPARE(restored->finish(), whole.finish());
    }

    // Bytes no writer saved are refused.
    void bytesNoWriterSavedAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no open flag") << QByteArray("\x01\x05", 2);
        QTest::newRow("a flag neither open nor closed") << QByteArray("\x01\x05\x07", 3);
        QTest::newRow("an open run cut short") << QByteArray("\x01\x05\x01", 3);
        QTest::newRow("an end past the numbering")
            << QByteArray("\x01\xff\xff\xff\xff\xff\xff\xff\xff\x7f\x00", 11);
    }
    void bytesNoWriterSavedAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!PostingList::Writer::restore(bytes));
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestListJoiner)
#include "tst_listjoiner.moc"
