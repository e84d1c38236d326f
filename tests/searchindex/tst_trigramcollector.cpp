// The build's key collector against lists made the plain way, card by card and key by key: every
// list must come out byte for byte as the plain way stores it, whatever the row ids, the number of
// cards and the characters.
#include "searchindex/lowercase.h"
#include "searchindex/postinglist.h"
#include "searchindex/trigramcollector.h"
#include "searchindex/trigramkeys.h"
#include "testmain.h"

#include <QRandomGenerator>
#include <QTest>

#include <map>
#include <set>

using namespace mirvano;

namespace {

using Lists = std::map<quint64, QByteArray>;

// Letters that make repeating words, capitals, characters beyond the common ones, capitals beyond
// Latin-1 that lower to common letters (the Kelvin sign to "k"), surrogate pairs that lower and do
// not, and a lone half of one: both the straight and the hashed look-up are used.
const QString kAlphabet = QStringLiteral("aaaeiknst  öÄ.€XéÉŠİ\u212A") + QChar(0xD800) +
                          QString::fromUcs4(U"\U0001D400\U00010400\U00010428");

QString randomText(QRandomGenerator& random)
{
    // Now and then an empty or short text, which gives no key.
    const int size = int(random.bounded(40)) - 4;
    QString text;
    for (int i = 0; i < size; ++i)
        text += kAlphabet.at(int(random.bounded(int(kAlphabet.size()))));
    return text;
}

Lists listsCardByCard(const std::vector<std::pair<qint64, std::array<QString, 3>>>& cards)
{
    std::map<quint64, PostingList::Writer> writers;
    for (const auto& [rowId, texts] : cards) {
        std::set<quint64> keys;
        for (QString text : texts) {
            LowerCase::inPlace(text);
            for (qsizetype i = 0; i + 2 < text.size(); ++i)
                keys.insert(
                    TrigramKeys::key(text[i].unicode(), text[i + 1].unicode(), text[i + 2].unicode()));
        }
        for (const quint64 key : keys)
            writers[key].append(rowId);
    }
    Lists lists;
    for (auto& [key, writer] : writers)
        lists[key] = writer.finish();
    return lists;
}

Lists collected(const std::vector<std::pair<qint64, std::array<QString, 3>>>& cards)
{
    TrigramCollector collector;
    for (const auto& [rowId, texts] : cards)
        collector.addCard(rowId, texts);
    collector.finish();
    Lists lists;
    collector.forEach([&lists](quint64 key, const PostingList::Writer& list) {
        PostingList::Writer copy;
        copy.appendAll(list);
        lists[key] = copy.finish();
    });
    return lists;
}

} // namespace

class TestTrigramCollector : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Cards: how many, the gap between row ids (0 makes gaps at random), the seed. Past a thousand
    // cards the collector starts afresh on its own, and a run of cards must go on across.
    void everyListIsStoredAsCardByCard_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("gap");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("one card") << 1 << 1 << 1u;
        QTest::newRow("following row ids, one group") << 64 << 1 << 2u;
        QTest::newRow("following row ids, one past a group") << 65 << 1 << 3u;
        QTest::newRow("following row ids, several windows") << 3000 << 1 << 4u;
        QTest::newRow("every other row id") << 2100 << 2 << 5u;
        QTest::newRow("gaps at random") << 2500 << 0 << 6u;
        QTest::newRow("gaps at random, another") << 1025 << 0 << 7u;
    }
    void everyListIsStoredAsCardByCard()
    {
        QFETCH(int, count);
        QFETCH(int, gap);
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        std::vector<std::pair<qint64, std::array<QString, 3>>> cards;
        qint64 rowId = -5;
        for (int i = 0; i < count; ++i) {
            rowId += gap > 0 ? gap : (random.bounded(4) == 0 ? 2 + qint64(random.bounded(3)) : 1);
            // Some cards repeat the one before, so that long runs form.
            if (!cards.empty() && random.bounded(3) == 0)
                cards.push_back({rowId, cards.back().second});
            else
                cards.push_back({rowId, {randomText(random), randomText(random), randomText(random)}});
        }
        const Lists expected = listsCardByCard(cards);
        const Lists got = collected(cards);
        QCOMPARE(got.size(), expected.size());
        for (const auto& [key, list] : expected) {
            const auto found = got.find(key);
            QVERIFY2(found != got.end(), qPrintable(QString::number(key, 16)));
            QCOMPARE(found->second, list);
        }
    }

    // A key in every card of a long stretch of following row ids is one run, across every window.
    void aKeyInEveryCardIsOneRun()
    {
        TrigramCollector collector;
        for (qint64 rowId = 10; rowId < 10 + 5000; ++rowId) {
            std::array<QString, 3> texts{QString(), QStringLiteral("Sauna"), QString()};
            collector.addCard(rowId, texts);
        }
        collector.finish();
        std::optional<PostingList::Runs> runs;
        collector.forEach([&runs](quint64 key, const PostingList::Writer& list) {
            if (key != TrigramKeys::key(u'a', u'u', u'n'))
                return;
            PostingList::Writer copy;
            copy.appendAll(list);
            runs = PostingList::decode(copy.finish());
        });
        QVERIFY(runs);
        QCOMPARE(*runs, (PostingList::Runs{{10, 5009}}));
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestTrigramCollector)
#include "tst_trigramcollector.moc"
