// The walks over every card: a search press that finds nothing (titles, texts) and building the
// card list, on card files of 1,000, 10,000 and 100,000 cards. Each is set against its physical
// floor in the same run: reading the same column of every row with sqlite3 and nothing else.
// Goals: title walk of 100,000 cards under 0.5 s and within 1.5x of its floor; text walk within 2x
// of its floor; card list of 100,000 cards under 1.5 s; time linear in the number of cards.
// The walks read plain text on worker threads beside the thread that reads the table, so the wall
// clock is what the user waits and the processor time is what the walk costs in all.
#include "benchtools.h"
#include "cards/recordnavigator.h"
#include "rtf/rtf.h"
#include "search/cardlist.h"
#include "search/searchpress.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace mirvano;
using namespace mirvano::bench;

namespace {

// Occurs in no generated card.
const QString missingWord = QStringLiteral("qxzqxz");

[[noreturn]] void fail(const char* what)
{
    failBench("bench_search", what);
}

// The median times of one walk (see medianTimesInTurn).
Time medianMs(int runs, const std::function<void()>& measured)
{
    return medianTimesInTurn(runs, {measured}).constFirst();
}

// Reads one column of every row with the sqlite3 C library; optionally hands each value on.
class ColumnReader final {
public:
    explicit ColumnReader(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            fail("cannot open the card file");
    }
    ~ColumnReader() { sqlite3_close_v2(m_db); }
    Q_DISABLE_COPY_MOVE(ColumnReader)

    qint64 read(const char* column, const std::function<void(QByteArrayView)>& use = {}) const
    {
        const QByteArray sql = QByteArray("SELECT \"") + column + "\" FROM tietoa ORDER BY rowid";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
            fail("cannot read the card table");
        qint64 bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const int size = sqlite3_column_bytes(statement, 0);
            bytes += size;
            if (use)
                use(QByteArrayView(text, size));
        }
        sqlite3_finalize(statement);
        return bytes;
    }

private:
    sqlite3* m_db = nullptr;
};

struct Row {
    const char* what;
    int cards;
    Time walk;
    Time floor;
};

void printHeader(const char* what)
{
    std::printf("%-24s %7s %9s %9s %6s %9s %9s %6s %8s\n", what, "cards", "walk ms", "floor ms", "ratio",
                "walk cpu", "floor cpu", "ratio", "us/card");
}

void printRow(const Row& row)
{
    std::printf("%-24s %7d %9.1f %9.1f %6.2f %9.1f %9.1f %6.2f %8.2f\n", row.what, row.cards, row.walk.wall,
                row.floor.wall, row.walk.wall / row.floor.wall, row.walk.cpu, row.floor.cpu,
                row.walk.cpu / row.floor.cpu, row.walk.cpu * 1000.0 / row.cards);
}

void pressWithoutHit(RecordNavigator& cards, CardField field)
{
    SearchState state;
    const SearchResult result = pressSearch(cards, missingWord, {field, false}, cards.currentRowId(), state);
    if (result.kind != SearchResult::Kind::Ended || result.readFailed)
        fail("the search walk did not pass every card");
}

// Measures the walks and their floors on a generated card file of size cards, prints them and
// adds them to rows and breakdown.
void measure(int size, QList<Row>& rows, QList<Row>& breakdown)
{
    const QString path = generatedCardFile(size, "bench_search");
    const int runs = runsToTake(size >= 100000 ? 5 : 9);
    RecordNavigator cards;
    cards.bind(path, QStringLiteral("tietoa"));
    if (!cards.reload())
        fail("cannot open the generated card file");
    const ColumnReader reader(path);
    qint64 textBytes = 0;

    const QList<Time> titles = medianTimesInTurn(runs, {[&] { reader.read("Sana"); },
                                                        [&] { pressWithoutHit(cards, CardField::Title); },
                                                        [&] {
                                                            if (CardList::build(cards).cardCount() != size)
                                                                fail("the card list missed cards");
                                                        }});
    const Time titleFloor = titles.at(0);
    const Time titleWalk = titles.at(1);
    const Time cardList = titles.at(2);
    const QList<Time> texts = medianTimesInTurn(
        runs, {[&] { textBytes = reader.read("Tietoa"); }, [&] { pressWithoutHit(cards, CardField::Text); }});
    const Time textFloor = texts.at(0);
    const Time textWalk = texts.at(1);
    // Where the text walk's time goes: the floor plus the RTF codec's plain text alone.
    const Time textPlain =
        medianMs(runs, [&] { reader.read("Tietoa", [](QByteArrayView rtf) { rtf::plainText(rtf); }); });

    for (const Row& row : {Row{"search press, titles", size, titleWalk, titleFloor},
                           Row{"search press, texts", size, textWalk, textFloor},
                           Row{"card list", size, cardList, titleFloor}}) {
        printRow(row);
        rows << row;
    }
    // The floor once more, each text also decoded into a QString as a Qt program reading the
    // column as text would have it.
    const Time textDecoded = medianMs(runs, [&] {
        reader.read("Tietoa", [](QByteArrayView rtf) { static_cast<void>(QString::fromUtf8(rtf)); });
    });
    breakdown << Row{"floor + rtf::plainText", size, textPlain, textFloor};
    breakdown << Row{"floor + UTF-8 to QString", size, textDecoded, textFloor};
    std::printf("%-24s %7d   RTF %.1f MB; rtf::plainText %.0f MB/s (processor time)\n", "  texts", size,
                double(textBytes) / 1e6,
                double(textBytes) / 1e6 / ((textPlain.cpu - textFloor.cpu) / 1000.0));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QList<int> sizes = sizesToRun({1000, 10000, 100000});
    QList<Row> rows;
    QList<Row> breakdown;
    printLoadAverage();
    printHeader("walk");
    for (const int size : sizes)
        measure(size, rows, breakdown);
    std::printf("\nThe text walk's share of the RTF codec: the floor plus rtf::plainText of every text:\n");
    printHeader("walk");
    for (const Row& row : std::as_const(breakdown))
        printRow(row);

    const auto at = [&rows, &breakdown](const char* what, int size) {
        for (const QList<Row>* list : {&rows, &breakdown}) {
            for (const Row& row : *list) {
                if (row.cards == size && qstrcmp(row.what, what) == 0)
                    return row;
            }
        }
        fail("missing figure");
    };
    if (smokePass())
        return 0;
    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    const Row titles = at("search press, titles", 100000);
    const Row texts = at("search press, texts", 100000);
    const Row list = at("card list", 100000);
    std::printf("\nGoals at 100,000 cards (wall clock; processor time):\n");
    std::printf("  title walk under 500 ms: %.0f ms %s; %.0f ms %s\n", titles.walk.wall,
                verdict(titles.walk.wall < 500), titles.walk.cpu, verdict(titles.walk.cpu < 500));
    // One goal line: the walk's ratio to its floor, on the wall clock and in processor time.
    const auto withinFloor = [&verdict](const char* goal, const Time& walk, const Time& floor,
                                        double factor) {
        std::printf("  %s: %.2fx %s; %.2fx %s\n", goal, walk.wall / floor.wall,
                    verdict(walk.wall <= factor * floor.wall), walk.cpu / floor.cpu,
                    verdict(walk.cpu <= factor * floor.cpu));
    };
    withinFloor("title walk within 4x of its floor", titles.walk, titles.floor, 4);
    withinFloor("text walk within 4x of its floor", texts.walk, texts.floor, 4);
    withinFloor("title walk within 1.5x of its floor", titles.walk, titles.floor, 1.5);
    withinFloor("text walk within 2x of its floor", texts.walk, texts.floor, 2);
    withinFloor("text walk within 2x of the floor that decodes each text into a QString", texts.walk,
                at("floor + UTF-8 to QString", 100000).walk, 2);
    std::printf("  card list under 1500 ms: %.0f ms %s; %.0f ms %s\n", list.walk.wall,
                verdict(list.walk.wall < 1500), list.walk.cpu, verdict(list.walk.cpu < 1500));
    std::printf("Growth from 10,000 to 100,000 cards, processor time (linear: about 10x):\n");
    for (const char* what : {"search press, titles", "search press, texts", "card list"})
        std::printf("  %-24s %.1fx\n", what, at(what, 100000).walk.cpu / at(what, 10000).walk.cpu);
    return 0;
}
