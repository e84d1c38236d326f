// Speed of the RTF codec: plain-text extraction and reading over card-sized documents (title
// about 200 bytes, body about 4 KB) and over one 5 MB document, and writing that document; and
// plain text of every field of the generated card file, as the walks take it.
#include "benchtools.h"
#include "rtf/rtf.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <functional>

using namespace mirvano;

namespace {

const QStringList kWords = {
    QStringLiteral("kortisto"),     QStringLiteral("hyvää"),      QStringLiteral("päivää"),
    QStringLiteral("työ"),          QStringLiteral("yö"),         QStringLiteral("äänestys"),
    QStringLiteral("öljy"),         QStringLiteral("sää"),        QStringLiteral("Åbo"),
    QStringLiteral("5 €"),          QStringLiteral("tietokanta"), QStringLiteral("järjestelmä"),
    QStringLiteral("käyttäjä"),     QStringLiteral("hakusana"),   QStringLiteral("ja"),
    QStringLiteral("on"),           QStringLiteral("kirjasto"),   QStringLiteral("lähde"),
    QStringLiteral("muistiinpano"), QStringLiteral("sivu"),       QStringLiteral("vuosi"),
    QStringLiteral("kaupunki"),     QStringLiteral("että"),       QStringLiteral("mutta")};

class TextMaker {
public:
    explicit TextMaker(quint32 seed) : m_random(seed) {}

    // One paragraph of about `chars` characters, a word now and then bold, italic or red.
    void paragraph(QTextCursor& cursor, int chars)
    {
        QTextCharFormat plain;
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat italic;
        italic.setFontItalic(true);
        QTextCharFormat red;
        red.setForeground(QColor(200, 0, 0));
        red.setFontPointSize(12);
        int written = 0;
        while (written < chars) {
            const QString& word = kWords.at(m_random.bounded(int(kWords.size())));
            const int kind = m_random.bounded(20);
            cursor.insertText(word, kind == 0 ? bold : kind == 1 ? italic : kind == 2 ? red : plain);
            cursor.insertText(QStringLiteral(" "), plain);
            written += int(word.size()) + 1;
        }
    }

    QByteArray rtfOfSize(int bytes, int paragraphChars)
    {
        QTextDocument document;
        document.setDefaultFont(rtf::defaultBoxFont());
        QTextCursor cursor(&document);
        // One edit block, so that no insertion lays the text out.
        cursor.beginEditBlock();
        QByteArray rtf;
        double bytesPerChar = 3.0;
        for (bool first = true; rtf.size() < bytes; first = false) {
            if (!first)
                cursor.insertBlock();
            paragraph(cursor, paragraphChars);
            // Writing is only worth it once the estimate says the size is reached.
            if (document.characterCount() * bytesPerChar >= bytes) {
                rtf = rtf::write(document);
                bytesPerChar = double(rtf.size()) / document.characterCount();
            }
        }
        cursor.endEditBlock();
        return rtf;
    }

private:
    QRandomGenerator m_random;
};

// Wall-clock and this thread's CPU seconds: the machine is shared, and the CPU time shows what
// the code costs when other processes take turns on the cores.
struct Seconds {
    double wall = 0;
    double cpu = 0;
};

double cpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs `work` over and over for at least two seconds; returns seconds per run.
Seconds secondsPerRun(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuNow();
    int runs = 0;
    do {
        work();
        ++runs;
    } while (timer.nsecsElapsed() < 2000000000LL);
    return {double(timer.nsecsElapsed()) / 1e9 / runs, (cpuNow() - cpuStart) / runs};
}

// The best of a few runs, for work that takes long.
Seconds bestSeconds(const std::function<void()>& work, int runs = 5)
{
    Seconds best{1e9, 1e9};
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuNow();
        work();
        best.wall = std::min(best.wall, double(timer.nsecsElapsed()) / 1e9);
        best.cpu = std::min(best.cpu, cpuNow() - cpuStart);
    }
    return best;
}

void printRate(const char* name, double megabytes, const Seconds& seconds)
{
    std::printf("%-28s %8.1f MB/s  (%.1f MB/s of CPU time)\n", name, megabytes / seconds.wall,
                megabytes / seconds.cpu);
}

void printTime(const char* name, const Seconds& seconds)
{
    std::printf("%-20s %8.1f ms    (%.1f ms of CPU time)\n", name, seconds.wall * 1e3, seconds.cpu * 1e3);
}

// Every title, text and source of the generated card file of this many cards, as stored.
QByteArrayList cardFileFields(int cards)
{
    const QByteArray path = QFile::encodeName(bench::generatedCardFile(cards, "bench_rtf"));
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    const char sql[] = "SELECT Sana, Tietoa, \"Tietolähde\" FROM tietoa ORDER BY rowid";
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        bench::failBench("bench_rtf", "cannot read the generated card file");
    QByteArrayList fields;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column)
            fields.append(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                     sqlite3_column_bytes(statement, column)));
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return fields;
}

} // namespace

// bench_rtf [NAME]: all figures, or only those whose name contains NAME (for profiling).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto wanted = [&](const char* name) {
        return only.isEmpty() || QLatin1String(name).contains(only);
    };

    // A short pass reads inputs this many times smaller.
    const int scale = bench::smokePass() ? 64 : 1;
    // The made documents only when a figure over them is wanted: making them takes seconds.
    const bool madeWanted = wanted("plainText, cards") || wanted("read, cards") ||
                            wanted("plainText, large") || wanted("read, large") || wanted("write, large");
    TextMaker maker(42);
    QList<QByteArray> cards;
    qsizetype cardBytes = 0;
    QByteArray big;
    QTextDocument document;
    const double megabytes = 1024.0 * 1024.0;
    if (madeWanted) {
        for (int i = 0; i < 1000 / scale; ++i) {
            cards.append(maker.rtfOfSize(200, 20));
            cards.append(maker.rtfOfSize(4096, 400));
            cardBytes += cards.at(cards.size() - 2).size() + cards.last().size();
        }
        big = maker.rtfOfSize(5 * 1024 * 1024 / scale, 2000);
        if (!rtf::read(big, document).ok()) {
            std::fprintf(stderr, "the generated large document does not read whole\n");
            return 1;
        }
        std::printf("card corpus: %lld documents, %.2f MB (titles ~200 B, bodies ~4 KB)\n",
                    static_cast<long long>(cards.size()), cardBytes / megabytes);
        std::printf("large document: %.2f MB, %d paragraphs\n", big.size() / megabytes,
                    document.blockCount());
    }

    qsizetype checksum = 0;
    if (wanted("plainText, cards")) {
        printRate("plainText, cards:", cardBytes / megabytes, secondsPerRun([&] {
                      for (const QByteArray& card : cards)
                          checksum += rtf::plainText(card).size();
                  }));
    }
    if (wanted("read, cards")) {
        printRate("read, cards:", cardBytes / megabytes, secondsPerRun([&] {
                      for (const QByteArray& card : cards) {
                          QTextDocument one;
                          checksum += rtf::read(card, one).ok() ? one.characterCount() : 0;
                      }
                  }));
    }
    if (wanted("plainText, large")) {
        printRate("plainText, large:", big.size() / megabytes,
                  secondsPerRun([&] { checksum += rtf::plainText(big).size(); }));
    }
    if (wanted("read, large")) {
        printTime("read, large:", bestSeconds([&] {
                      QTextDocument fresh;
                      checksum += rtf::read(big, fresh).ok() ? fresh.characterCount() : 0;
                  }));
    }
    if (wanted("write, large")) {
        printTime("write, large:", bestSeconds([&] { checksum += rtf::write(document).size(); }));
    }
    if (wanted("appendPlainText, card file")) {
        const int cards = bench::smokePass() ? 1000 : 100000;
        const QByteArrayList fields = cardFileFields(cards);
        qsizetype bytes = 0;
        for (const QByteArray& field : fields)
            bytes += field.size();
        std::printf("card file: %d cards, %lld fields, %.2f MB\n", cards,
                    static_cast<long long>(fields.size()), bytes / megabytes);
        // As a walk takes them: each field's text into storage kept from field to field.
        QString text;
        printRate("appendPlainText, card file:", bytes / megabytes, secondsPerRun([&] {
                      for (const QByteArray& field : fields) {
                          text.resize(0);
                          checksum += rtf::appendPlainText(field, text).ok() ? text.size() : 0;
                      }
                  }));
    }
    std::printf("(checksum %lld)\n", static_cast<long long>(checksum));
    return 0;
}
