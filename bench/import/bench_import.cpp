// Importing 1,000 and 100,000 cards from each format, set against the text walk over the card file
// they were written from (the search's walk over every card's text). The sources are written from
// the generated card file one at a time and deleted after their import; each import runs in a
// process of its own, so its peak memory is its own. Goal: memory flat in the number of cards.
#include "benchtools.h"
#include "cards/recordnavigator.h"
#include "import/cardimport.h"
#include "import/importsources.h"
#include "importbenchsources.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstring>

using namespace mirvano;
using namespace mirvano::bench;

namespace {

[[noreturn]] void fail(const char* what)
{
    failBench("bench_import", what);
}

// The child: one import into a new card file, its exit status whether every card came in.
int importOnce(const QString& format, const QString& source, const QString& target, qint64 expected)
{
    ProgramFolder::setPath(QStringLiteral(MIRVANO_BENCH_DATA_DIR));
    QString error;
    const std::unique_ptr<ImportSource> reader =
        ImportSources::open(*ImportFormats::fromName(format), source, std::nullopt, &error);
    if (!reader) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const CardImport::Result result = CardImport::run(*reader, source, target);
    tellPeakMemory();
    if (!result.imported() || result.cards != expected) {
        std::fprintf(stderr, "%s: %lld cards\n", qPrintable(result.message),
                     static_cast<long long>(result.cards));
        return 1;
    }
    return 0;
}

struct SourceKind {
    const char* label;
    const char* format;
    ImportFormat importFormat;
    const char* name;
};

const SourceKind sourceKinds[] = {
    {"csv", "csv", ImportFormat::Csv, "kortit.csv"},
    {"teksti", "teksti", ImportFormat::TextFolder, "teksti"},
    {"gnote", "gnote", ImportFormat::Gnote, "gnote"},
    {"zim", "zim", ImportFormat::Zim, "zim"},
    {"ctd", "cherrytree", ImportFormat::CherryTree, "puu.ctd"},
    {"ctb", "cherrytree", ImportFormat::CherryTree, "puu.ctb"},
};

double megabytesOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return double(info.size()) / (1024 * 1024);
    qint64 bytes = 0;
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::Files))
        bytes += entry.size();
    return double(bytes) / (1024 * 1024);
}

void removeSource(const QString& path)
{
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    if (argc == 6 && std::strcmp(argv[1], "--one") == 0)
        return importOnce(QString::fromUtf8(argv[2]), QFile::decodeName(argv[3]), QFile::decodeName(argv[4]),
                          QByteArray(argv[5]).toLongLong());
    std::printf("Processors: %d\n", QThread::idealThreadCount());
    std::printf("%-7s %7s %10s %10s %7s %10s %9s %9s\n", "format", "cards", "import ms", "walk ms", "ratio",
                "cpu ms", "peak MB", "source MB");
    QTemporaryDir out;
    if (!out.isValid())
        fail("no folder for the sources");
    for (const int size : sizesToRun({1000, 100000})) {
        const QString file = generatedCardFile(size, "bench_import");
        RecordNavigator cards;
        openCardFile(cards, file, "bench_import");
        const Time walk = textWalkTime(cards);
        for (const SourceKind& kind : sourceKinds) {
            const QString source = out.filePath(QString::fromLatin1(kind.name));
            if (!ImportBenchSources::write(kind.importFormat, cards, source))
                fail("cannot write a source");
            const QString target = out.filePath(QStringLiteral("tuotu.crf"));
            const ChildRun run =
                runInChild(argv[0], {argv[0], "--one", kind.format, QFile::encodeName(source),
                                     QFile::encodeName(target), QByteArray::number(size)});
            if (!run.succeeded)
                fail("an import failed");
            std::printf("%-7s %7d %10.0f %10.0f %7.1f %10.0f %9.1f %9.1f\n", kind.label, size, run.wallMs,
                        walk.wall, run.wallMs / std::max(1.0, walk.wall), run.cpuMs, run.peakMb,
                        megabytesOf(source));
            std::fflush(stdout);
            removeSource(source);
            QFile::remove(target);
        }
    }
    return 0;
}
