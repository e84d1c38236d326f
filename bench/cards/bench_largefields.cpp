// Showing cards whose fields are far larger than a card shows: an 8 KB file whose titles the table
// makes as zeroblob(900000000), two cards of 500 MB blobs, and one card of 900 MB of RTF in a file
// of 64 KB pages. Each file is opened in a process of its own, as the main window binds its boxes,
// and moved over; the figures are that process's peak memory above what it held before opening
// the file, the time to open and show the first card, and the time of each move onto a large card.
// Goal: peak memory at most 256 MB above that before opening; every move under one second.
#include "benchtools.h"
#include "cards/fieldbinding.h"
#include "cards/recordnavigator.h"
#include "editing/richtextbox.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace mirvano;
using namespace mirvano::bench;

namespace {

constexpr const char* name = "bench_largefields";

// The process's peak resident memory. Not getrusage's: Linux carries that over from the parent
// through exec, and the parent made the files.
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        failBench(name, "cannot read /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() / 1024;
    }
    failBench(name, "no VmHWM in /proc/self/status");
}

// Runs sql on a new file at path, with pages of pageSize bytes.
sqlite3* createFile(const QString& path, int pageSize, const char* sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        failBench(name, "cannot create a card file");
    const QByteArray pragmas =
        "PRAGMA page_size = " + QByteArray::number(pageSize) + "; PRAGMA journal_mode = OFF;";
    if (sqlite3_exec(db, pragmas.constData(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        failBench(name, sqlite3_errmsg(db));
    return db;
}

constexpr const char* cardTable =
    "CREATE TABLE tietoa (Sana TEXT, Tietoa TEXT, \"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT);";

QString zeroblobTitles(const QString& folder, qint64 bytes)
{
    const QString path = folder + QStringLiteral("/nollat.crf");
    const QByteArray sql = "CREATE TABLE tietoa (Sana GENERATED ALWAYS AS (zeroblob(" +
                           QByteArray::number(bytes) +
                           ")) VIRTUAL, Tietoa TEXT, \"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT);"
                           "INSERT INTO tietoa (Tietoa) VALUES ('eka'), ('toka');";
    sqlite3_close(createFile(path, 4096, sql.constData()));
    return path;
}

QString twoBlobs(const QString& folder, qint64 bytes)
{
    const QString path = folder + QStringLiteral("/blobit.crf");
    const QByteArray sql =
        QByteArray(cardTable) + "INSERT INTO tietoa (Sana, Tietoa) VALUES ('A', zeroblob(" +
        QByteArray::number(bytes) + ")), ('B', zeroblob(" + QByteArray::number(bytes) + "));";
    sqlite3_close(createFile(path, 4096, sql.constData()));
    return path;
}

// Each text is written a megabyte at a time into a value made to its length, so the generator
// never holds it whole; the value is then a blob holding RTF, which reads as the text would.
QString largeRtf(const QString& path, int pageSize, qint64 bytes, const QList<const char*>& fields)
{
    QByteArray sql =
        QByteArray(cardTable) + "INSERT INTO tietoa (Sana, Tietoa, \"Tietolähde\") VALUES ('A', 'B', 'C');";
    for (const char* field : fields)
        sql +=
            "UPDATE tietoa SET \"" + QByteArray(field) + "\" = zeroblob(" + QByteArray::number(bytes) + ");";
    sqlite3* db = createFile(path, pageSize, sql.constData());
    QByteArray chunk;
    const QByteArray line = "kortisto ja tietokanta ovat hyv\\'e4 p\\'e4iv\\'e4 ty\\'f6 ";
    while (chunk.size() < 1024 * 1024) {
        for (int i = 0; i < 40; ++i)
            chunk += line;
        chunk += "\\par\n";
    }
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (const char* field : fields) {
        sqlite3_blob* blob = nullptr;
        if (sqlite3_blob_open(db, "main", "tietoa", field, 1, 1, &blob) != SQLITE_OK)
            failBench(name, sqlite3_errmsg(db));
        for (qint64 at = 0; at < bytes - 1; at += chunk.size()) {
            const QByteArray piece = at == 0 ? head + chunk.mid(head.size()) : chunk;
            sqlite3_blob_write(blob, piece.constData(), int(std::min<qint64>(piece.size(), bytes - 1 - at)),
                               int(at));
        }
        sqlite3_blob_write(blob, "}", 1, int(bytes - 1));
        sqlite3_blob_close(blob);
    }
    sqlite3_close(db);
    return path;
}

// The child: the card file shown as the main window binds it, moved onto its large cards.
int showFile(const QString& path, int moves)
{
    RichTextBox title;
    title.resize(520, 22);
    RichTextBox text;
    text.resize(542, 193);
    RichTextBox source;
    source.resize(520, 22);
    TextFieldBinding picture;
    TextFieldBinding division;
    for (RichTextBox* box : {&title, &text, &source})
        box->show();
    QApplication::processEvents();
    RecordNavigator navigator;
    navigator.bindField(QStringLiteral("Sana"), &title);
    navigator.bindField(QStringLiteral("Tietoa"), &text);
    navigator.bindField(QStringLiteral("Tietolähde"), &source);
    navigator.bindField(QStringLiteral("Kuva"), &picture);
    navigator.bindField(QStringLiteral("Temp1"), &division);
    navigator.bind(path, QStringLiteral("tietoa"));
    const double before = peakMb();
    QElapsedTimer timer;
    timer.start();
    if (!navigator.reload())
        failBench(name, "cannot open the card file");
    QApplication::processEvents();
    const double startMs = double(timer.nsecsElapsed()) / 1e6;
    double worstMove = 0;
    double allMoves = 0;
    int movesOnto = 0;
    for (int i = 0; i < moves; ++i) {
        // Two cards: back and forth; one card: past the end and back onto it.
        const bool onto = navigator.recordCount() > 1 || i % 2 == 1;
        timer.restart();
        if (!(i % 2 == 0 ? navigator.moveNext() : navigator.movePrevious()))
            failBench(name, "a move failed");
        QApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (onto) {
            worstMove = std::max(worstMove, ms);
            allMoves += ms;
            ++movesOnto;
        }
    }
    std::printf("%.1f %.1f %.1f %.1f %.1f %d\n", before, peakMb(), startMs, worstMove,
                movesOnto > 0 ? allMoves / movesOnto : 0.0, text.readNotice().isEmpty() ? 0 : 1);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], "--show") == 0) {
        QApplication application(argc, argv);
        return showFile(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    }
    QCoreApplication application(argc, argv);
    // A short pass makes the files this many times smaller.
    const qint64 scale = smokePass() ? 256 : 1;
    const int moves = smokePass() ? 2 : 6;
    QTemporaryDir folder;
    if (!folder.isValid())
        failBench(name, "no temporary folder");
    struct Case {
        const char* what;
        QString path;
    };
    std::printf("Showing cards with fields far past what a card shows (a process each; MB, ms)\n");
    std::printf("%-34s %10s %10s %10s %10s %10s %10s\n", "card file", "file MB", "before", "peak", "above",
                "start", "move max");
    bool met = true;
    const auto measure = [&](const char* what, const QString& path) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--show"), path, QString::number(moves)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            failBench(name, "the showing process failed");
        double before = 0, peak = 0, start = 0, worst = 0, mean = 0;
        int notice = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf %lf %d", &before, &peak,
                        &start, &worst, &mean, &notice) != 6)
            failBench(name, "the showing process gave no figures");
        std::printf("%-34s %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f\n", what,
                    double(QFileInfo(path).size()) / 1e6, before, peak, peak - before, start, worst);
        met = met && peak - before <= 256 && worst < 1000 && start < 1000;
        QFile::remove(path);
    };
    measure("zeroblob(900000000) titles, 2 cards", zeroblobTitles(folder.path(), 900000000 / scale));
    measure("two cards of 500 MB blobs", twoBlobs(folder.path(), 500000000 / scale));
    measure("one card of 900 MB RTF, 64 KB pages",
            largeRtf(folder.filePath(QStringLiteral("rtf.crf")), 65536, 900000000 / scale, {"Tietoa"}));
    // The most a card shows: each of its three texts read as far as the bound.
    measure("one card, three texts of 40 MB RTF",
            largeRtf(folder.filePath(QStringLiteral("kolme.crf")), 4096, 40000000 / scale,
                     {"Sana", "Tietoa", "Tietolähde"}));
    std::printf("goal: at most 256 MB above the process before opening, each move under 1 s: %s\n",
                smokePass() ? "(short pass)"
                : met       ? "met"
                            : "NOT MET");
    return 0;
}
