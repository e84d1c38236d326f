// "Etsi kaikki" on generated card files of 10,000 and 100,000 cards: building the index inside the
// card file against the text walk of a search press, what the index costs in file size against the
// cards' plain text, queries through the index (first page, full count) against the walk, and how
// long a saved edit takes to reach the index, and how long the drain that makes the lists again
// after many changes takes.
// Card counts may be given on the command line (bench_findall 10000 100000 1000000).
// Goals at 100,000 cards: a query answers its first page in <= 50 ms and its full count in
// <= 200 ms (on two cores too); the build takes <= 3x the text walk; the file grows by <= 1x its
// plain text; a saved edit reaches the index in <= 5 ms; a card added by another program is found
// by the next query.
#include "benchtools.h"
#include "cardfilegenerator.h"
#include "cards/columnrangereader.h"
#include "cards/recordnavigator.h"
#include "cards/sqlitedatabase.h"
#include "processmemory.h"
#include "rtf/rtf.h"
#include "search/findall.h"
#include "search/searchpress.h"
#include "searchindex/searchindex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace mirvano;
using namespace mirvano::bench;

namespace {

// Measures find-all through the index and by the walk on the same copy of a generated card file,
// and checks that both count the same hits. For each size, measure times the plain search press,
// builds the index, runs each word both ways, then changes cards through a second connection to
// see the index catch up. The steps share one file, so their order matters: sizes are taken around
// the build, and the edits come after the comparisons. A wrong result ends the program through
// fail, while a missed goal is just printed.
[[noreturn]] void fail(const char* what)
{
    failBench("bench_findall", what);
}

// In 100 cards of each file, spread over it: a word the index finds few of.
const QString marker = QStringLiteral("Hakukohde");

QString markedFile(int cards)
{
    CardFileGenerator::Options options;
    options.cards = cards;
    options.marker = marker;
    // Spreads the marker evenly: with 1,000 cards the places are 7, 17, up to 997; with 100,000
    // they are 7, 1007, up to 99007.
    for (int i = 0; i < 100; ++i)
        options.markedCards << i * (cards / 100) + 7;
    QString error;
    const QString path = CardFileGenerator::cached(options, &error);
    // An empty path is how a failure shows; the reason is in error.
    if (path.isEmpty())
        fail(qPrintable(error));
    return path;
}

// Plain-text bytes (UTF-8) of the three searched fields of every card.
qint64 plainTextBytes(const QString& path)
{
    const std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(path, nullptr, SqliteDatabase::Access::ReadOnly);
    if (!db)
        fail("cannot open the card file");
    SqliteStatement cards(*db, "SELECT Sana, Tietoa, \"Tietolähde\" FROM tietoa");
    qint64 bytes = 0;
    while (cards.step()) {
        // UTF-8 bytes are counted, not characters: "yö" is two characters but three bytes. The
        // same unit as the file size makes the growth ratio meaningful.
        for (int field = 0; field < 3; ++field)
            bytes += rtf::plainText(cards.columnBytes(field)).toUtf8().size();
    }
    return bytes;
}

// The least any answer that confirms every card costs: the plain text of the three searched
// fields of every card, read and made on one thread with nothing else (the median of a few runs).
double plainTextFloorMs(const QString& path, int runs)
{
    const std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(path, nullptr, SqliteDatabase::Access::ReadOnly);
    if (!db)
        fail("cannot open the card file");
    ColumnRangeReader reader(
        *db, {path,
              db->openedFile(),
              QStringLiteral("tietoa"),
              "rowid",
              {QStringLiteral("Sana"), QStringLiteral("Tietoa"), QStringLiteral("Tietolähde")}});
    QList<double> times;
    QString text;
    qint64 characters = 0;
    for (int run = 0; run < std::max(runs, 3); ++run) {
        QElapsedTimer timer;
        timer.start();
        const bool read = reader.readRows(0, std::numeric_limits<qint64>::max(),
                                          [&](qint64, ColumnRangeReader::Values values) {
                                              for (const QByteArrayView value : values) {
                                                  text.resize(0);
                                                  static_cast<void>(rtf::appendPlainText(value, text));
                                                  characters += text.size();
                                              }
                                              return true;
                                          });
        if (!read || characters == 0)
            fail("cannot read the fields");
        times << double(timer.nsecsElapsed()) / 1e6;
    }
    return median(times);
}

struct Query {
    double firstPageMs = 0;
    double allMs = 0;
    // Processor time of every thread: what the query costs on an idle machine of any size.
    double cpuMs = 0;
    qsizetype found = 0;
    bool usedIndex = false;
};

Query timeQuery(SearchIndex* index, RecordNavigator& cards, const QString& word)
{
    Query query;
    QElapsedTimer timer;
    const double cpuStart = processCpuMs();
    timer.start();
    const FindAll::Outcome outcome =
        FindAll::run(index, cards, word, allCardFields, [&query, &timer](const QList<FoundCard>& found) {
            if (!found.isEmpty() && query.firstPageMs == 0)
                query.firstPageMs = double(timer.nsecsElapsed()) / 1e6;
            return true;
        });
    query.allMs = double(timer.nsecsElapsed()) / 1e6;
    query.cpuMs = processCpuMs() - cpuStart;
    if (query.firstPageMs == 0)
        query.firstPageMs = query.allMs;
    query.found = outcome.found;
    query.usedIndex = outcome.usedIndex;
    return query;
}

Query medianQuery(int runs, SearchIndex* index, RecordNavigator& cards, const QString& word)
{
    QList<double> first;
    QList<double> all;
    QList<double> cpu;
    Query last = timeQuery(index, cards, word);
    for (int i = 0; i < runs; ++i) {
        last = timeQuery(index, cards, word);
        first << last.firstPageMs;
        all << last.allMs;
        cpu << last.cpuMs;
    }
    last.firstPageMs = median(first);
    last.allMs = median(all);
    last.cpuMs = median(cpu);
    return last;
}

bool execElsewhere(const QString& path, const QByteArray& sql, const QString& value)
{
    const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path, nullptr);
    if (!db)
        return false;
    // The program's writes are logged for the index inside its transactions.
    SqliteTransaction transaction(*db);
    SqliteStatement statement(*db, sql);
    statement.bind(1, value);
    statement.step();
    return statement.isValid() && !statement.hasError() && transaction.commit();
}

struct Figures {
    int cards = 0;
    double textWalkMs = 0;
    double textWalkCpuMs = 0;
    double buildMs = 0;
    double buildCpuMs = 0;
    double floorMs = 0;
    double plainMs = 0;
    qint64 plainBytes = 0;
    qint64 growth = 0;
    double drainMs = 0;
    double saveMs = 0;
    double slowestDrainMs = 0;
    double remakeMs = 0;
    double keepUpMs = 0;
    double slowestKeepUpMs = 0;
    double mergeMs = 0;
    bool addedFound = false;
    // The common word's query kept as the window keeps it: memory before, and the peak above it.
    double memoryBeforeMb = 0;
    double queryPeakMb = 0;
    QList<std::pair<QString, Query>> indexed;
    QList<std::pair<QString, Query>> walked;
};

Figures measure(int size)
{
    Figures figures;
    figures.cards = size;
    const QString generated = markedFile(size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hakemisto.crf"));
    if (!dir.isValid() || !QFile::copy(generated, path))
        fail("cannot copy the generated card file");
    const int runs = runsToTake(size >= 100000 ? 5 : 9);
    RecordNavigator cards;
    cards.bind(path, QStringLiteral("tietoa"));
    if (!cards.reload())
        fail("cannot open the card file");
    QElapsedTimer timer;
    const Time walk = medianTimesInTurn(runs, {[&cards] {
                                            SearchState state;
                                            static_cast<void>(pressSearch(cards, QStringLiteral("qxzqxz"),
                                                                          {CardField::Text, false},
                                                                          cards.currentRowId(), state));
                                        }})
                          .constFirst();
    figures.textWalkMs = walk.wall;
    figures.textWalkCpuMs = walk.cpu;
    figures.floorMs = plainTextFloorMs(path, runs);
    timer.start();
    figures.plainBytes = plainTextBytes(path);
    figures.plainMs = double(timer.nsecsElapsed()) / 1e6;
    const qint64 before = QFileInfo(path).size();
    const std::unique_ptr<SearchIndex> index = SearchIndex::open(path);
    if (!index)
        fail("cannot open the index");
    const double buildCpuStart = processCpuMs();
    timer.restart();
    if (!index->build())
        fail("the index was not built");
    figures.buildMs = double(timer.nsecsElapsed()) / 1e6;
    figures.buildCpuMs = processCpuMs() - buildCpuStart;
    figures.growth = QFileInfo(path).size() - before;

    const QStringList words{marker, QStringLiteral("qxzqxz"), QStringLiteral("kööpenhamina"),
                            QStringLiteral("sauna"), QStringLiteral("yö")};
    for (const QString& word : words) {
        const Query indexed = medianQuery(runs, index.get(), cards, word);
        const Query walked = medianQuery(std::min(runs, 3), nullptr, cards, word);
        if (indexed.found != walked.found)
            fail("the index and the walk found different cards");
        figures.indexed.append({word, indexed});
        figures.walked.append({word, walked});
    }

    {
        // What the window holds of a query: the first thousand cards whole, a row id and the hit of
        // every other.
        struct Row {
            qint64 rowId = 0;
            qsizetype position = 0;
            qsizetype length = 0;
            CardField field = CardField::Title;
        };
        QList<FoundCard> kept;
        std::vector<Row> rows;
        figures.memoryBeforeMb = ProcessMemory::residentMb();
        ProcessMemory::resetPeak();
        FindAll::run(index.get(), cards, QStringLiteral("sauna"), allCardFields,
                     [&kept, &rows](QList<FoundCard> found) {
                         for (FoundCard& card : found) {
                             rows.push_back({card.rowId, card.position, card.length, card.field});
                             if (kept.size() < 1000)
                                 kept.append(std::move(card));
                         }
                         return true;
                     });
        figures.queryPeakMb = ProcessMemory::peakMb() - figures.memoryBeforeMb;
    }

    // A saved edit: another connection writes one card (the triggers log it), and the next query
    // finds it, reading the logged card itself; the window's searcher then keeps the index up
    // between queries. Each save changes another card, so the changed rows grow as they would.
    QList<double> nextQueries;
    QList<double> keepUps;
    for (int i = 0; i < std::max(runs, 5) * 4; ++i) {
        const QString text = QString::fromLatin1(
            CardFileGenerator::rtfOf(QStringLiteral("Muokattu kortti %1 hakukohde").arg(i), 20));
        if (!execElsewhere(
                path, "UPDATE tietoa SET Tietoa = ? WHERE rowid = " + QByteArray::number(42 + 7 * i), text))
            fail("cannot change a card");
        nextQueries << timeQuery(index.get(), cards, marker).allMs;
        timer.restart();
        if (!index->keepUp())
            fail("the change did not reach the index");
        keepUps << double(timer.nsecsElapsed()) / 1e6;
    }
    figures.drainMs = median(nextQueries);
    figures.slowestDrainMs = *std::max_element(nextQueries.begin(), nextQueries.end());
    figures.keepUpMs = median(keepUps);
    figures.slowestKeepUpMs = *std::max_element(keepUps.begin(), keepUps.end());
    // The program's own save on its open connection: the transaction first checks the connection's
    // own triggers that log it, then writes and syncs.
    {
        const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path, nullptr);
        if (!db)
            fail("cannot open the card file for saving");
        SqliteStatement save(*db, "UPDATE tietoa SET Tietoa = Tietoa || ' ' WHERE rowid = ?");
        QList<double> saves;
        for (int i = 0; i < std::max(runs, 5) * 4; ++i) {
            timer.restart();
            SqliteTransaction transaction(*db);
            save.reset();
            save.bind(1, qint64{42 + 7 * i});
            save.step();
            if (save.hasError() || !transaction.commit())
                fail("cannot save a card");
            saves << double(timer.nsecsElapsed()) / 1e6;
        }
        figures.saveMs = median(saves);
        if (!index->keepUp())
            fail("the saves did not reach the index");
    }
    // Many changed cards at once (a program rewriting a part of the file): the next query reads them
    // beside the lists, then they are merged into the lists between queries; the answer is the
    // walk's either way.
    if (!execElsewhere(path, "UPDATE tietoa SET Tietoa = Tietoa || ? WHERE rowid % 97 = 5",
                       QStringLiteral(" ")))
        fail("cannot change many cards");
    const Query afterMany = timeQuery(index.get(), cards, marker);
    figures.remakeMs = afterMany.allMs;
    if (afterMany.found != timeQuery(nullptr, cards, marker).found)
        fail("the index with many changes and the walk found different cards");
    timer.restart();
    if (!index->keepUp())
        fail("the changes did not reach the index");
    figures.mergeMs = double(timer.nsecsElapsed()) / 1e6;
    if (timeQuery(index.get(), cards, marker).found != timeQuery(nullptr, cards, marker).found)
        fail("the merged index and the walk found different cards");
    const QString added = QString::fromLatin1(CardFileGenerator::rtfOf(QStringLiteral("Lisätty Zyxwvu"), 24));
    if (!execElsewhere(path, "INSERT INTO tietoa (Sana, Tietoa) VALUES (?, '')", added))
        fail("cannot add a card");
    figures.addedFound = timeQuery(index.get(), cards, QStringLiteral("zyxwvu")).found == 1;
    return figures;
}

void print(const Figures& f)
{
    std::printf("\n%d cards\n", f.cards);
    std::printf("  text walk (search press, no hit) %9.1f ms  (processor %.1f ms)\n", f.textWalkMs,
                f.textWalkCpuMs);
    std::printf(
        "  index build                      %9.1f ms  (%.2fx the text walk; processor %.1f ms, %.2fx)\n",
        f.buildMs, f.buildMs / f.textWalkMs, f.buildCpuMs, f.buildCpuMs / f.textWalkCpuMs);
    std::printf("  every field's plain text, 1 thread %7.1f ms  (so at least %.1f ms on 2 cores for a count\n"
                "                                                that confirms every card)\n",
                f.floorMs, f.floorMs / 2);
    std::printf("  plain text of all fields          %9.1f MB  (made on one thread in %.0f ms)\n",
                double(f.plainBytes) / 1e6, f.plainMs);
    std::printf("  card file growth                  %9.1f MB  (%.2fx the plain text)\n",
                double(f.growth) / 1e6, double(f.growth) / double(f.plainBytes));
    std::printf("  next rare query after a save      %9.2f ms  (slowest %.2f ms)\n", f.drainMs,
                f.slowestDrainMs);
    std::printf("  keeping the index up after it     %9.2f ms  (slowest %.2f ms, between queries)\n",
                f.keepUpMs, f.slowestKeepUpMs);
    std::printf("  a save on the program's connection %8.2f ms  (its own triggers checked and run)\n",
                f.saveMs);
    std::printf("  one card in 97 changed elsewhere  %9.1f ms  (the next rare query)\n", f.remakeMs);
    std::printf("  ... merged into the lists         %9.1f ms  (between queries)\n", f.mergeMs);
    std::printf("  card added elsewhere found next   %9s\n", f.addedFound ? "yes" : "NO");
    std::printf("  \"sauna\" kept as the window does    %9.1f MB above %.1f MB\n", f.queryPeakMb,
                f.memoryBeforeMb);
    std::printf("  %-14s %8s %6s %11s %11s %11s %11s %11s\n", "query", "found", "index", "first ms", "all ms",
                "all cpu ms", "walk first", "walk all");
    for (qsizetype i = 0; i < f.indexed.size(); ++i) {
        const Query& q = f.indexed.at(i).second;
        const Query& w = f.walked.at(i).second;
        std::printf("  %-14s %8lld %6s %11.1f %11.1f %11.1f %11.1f %11.1f\n",
                    qPrintable(f.indexed.at(i).first), qlonglong(q.found), q.usedIndex ? "yes" : "no",
                    q.firstPageMs, q.allMs, q.cpuMs, w.firstPageMs, w.allMs);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    printLoadAverage();
    QList<int> sizes{1000, 10000, 100000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes << QByteArray(argv[i]).toInt();
    }
    QList<Figures> all;
    for (const int size : sizesToRun(sizes)) {
        all << measure(size);
        print(all.constLast());
        if (!all.constLast().addedFound)
            fail("a card added by another program was not found");
    }
    if (smokePass())
        return 0;
    const Figures& big = all.constLast();
    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    // The goals are set for 100,000 cards; another size is told against them, so said.
    if (big.cards == 100000)
        std::printf("\nGoals at 100,000 cards:\n");
    else
        std::printf("\nGoals set for 100,000 cards, told at %d cards:\n", big.cards);
    std::printf("  build within 3x the text walk: %.2fx %s\n", big.buildMs / big.textWalkMs,
                verdict(big.buildMs <= 3 * big.textWalkMs));
    std::printf("  growth within 1x the plain text: %.2fx %s\n", double(big.growth) / double(big.plainBytes),
                verdict(big.growth <= big.plainBytes));
    std::printf("  next rare query after a save within 5 ms: %.2f ms %s\n", big.drainMs,
                verdict(big.drainMs <= 5));
    for (const auto& [word, q] : big.indexed) {
        std::printf("  %-14s first page within 50 ms: %.1f ms %s; full count within 200 ms: %.1f ms %s\n",
                    qPrintable(word), q.firstPageMs, verdict(q.firstPageMs <= 50), q.allMs,
                    verdict(q.allMs <= 200));
    }
    return 0;
}
