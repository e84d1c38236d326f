// Converting the 3 MB Jet 3 sample database: every table into a card file of its own, its
// first three columns as title, text and source (plain values become RTF, as in a conversion of
// any other database), each in the limited child as the program converts. Prints the time of the
// whole file and the cards converted per second.
#include "benchtools.h"
#include "jet/jetcardconversion.h"
#include "jet/jetchild.h"
#include "jet/jetreader.h"
#include "platform/programfolder.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace mirvano;

namespace {
constexpr int runs = 7;

qint64 convertAll(const QString& folder)
{
    static int round = 0;
    ++round;
    QString error;
    const std::unique_ptr<JetReader> reader = JetReader::open(QStringLiteral(MIRVANO_BENCH_JET_FILE), &error);
    if (!reader)
        bench::failBench("bench_jetconvert", "the Jet file does not open");
    qint64 cards = 0;
    int number = 0;
    for (const QString& table : reader->tableNames()) {
        const std::optional<QList<JetReader::Column>> columns = reader->columns(table);
        if (!columns)
            bench::failBench("bench_jetconvert", "a table does not read");
        JetCardMapping mapping;
        mapping.table = table;
        int field = 0;
        for (const JetReader::Column& column : *columns) {
            if (column.hasText && field < 3)
                mapping.name(JetCardMapping::Field(field++), column.name);
        }
        const QString target = QStringLiteral("%1/%2-%3.crf").arg(folder).arg(round).arg(++number);
        const JetCardConversion::Result result =
            JetCardConversion::convert(QStringLiteral(MIRVANO_BENCH_JET_FILE), target, mapping);
        if (!result.converted())
            bench::failBench("bench_jetconvert", "a table does not convert");
        cards += result.cards;
    }
    return cards;
}
} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    ProgramFolder::setPath(QStringLiteral(MIRVANO_BENCH_DATA_DIR));
    JetChild::setProgram(QStringLiteral(MIRVANO_BENCH_JET_CHILD));
    QTemporaryDir folder;
    if (!folder.isValid())
        bench::failBench("bench_jetconvert", "no temporary folder");
    qint64 cards = 0;
    const QList<bench::Time> times =
        bench::medianTimesInTurn(bench::runsToTake(runs), {[&] { cards = convertAll(folder.path()); }});
    const bench::Time time = times.constFirst();
    std::printf("bench_jetconvert: northwind-jet3.mdb (3 MB, Jet 3), %lld cards from every table\n",
                static_cast<long long>(cards));
    std::printf("  median of %d: %.1f ms wall, %.1f ms processor; %.0f cards/s (wall)\n",
                bench::runsToTake(runs), time.wall, time.cpu,
                time.wall > 0 ? double(cards) * 1000.0 / time.wall : 0.0);
    return 0;
}
