#pragma once

#include "jet/jetlisting.h"
#include "jet/jetrefusal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

namespace mirvano {

// What the limited child tells the program of a job (JetJob), as the program has checked it.
struct JetReport {
    enum class Outcome {
        // Nothing final came (yet).
        Unfinished,
        // The output holds `written` rows, committed; names are the columns no field took.
        Done,
        // Nothing was written; refusal says why (its names are the report's).
        Refused,
        // The output could not be written.
        WriteFailed,
        // A listing job ended: listing holds the file's tables and columns.
        Listed,
    };
    Outcome outcome = Outcome::Unfinished;
    // The rows the table's definition declares; -1 until reported.
    qint64 rows = -1;
    qint64 written = 0;
    QStringList names;
    JetRefusal refusal;
    JetListing listing;
};

// The child's side: one fact a line on a file descriptor, words separated by a space, each
// percent-encoded.
class JetReportWriter final {
public:
    explicit JetReportWriter(int fd) : m_fd(fd) {}
    void rows(qint64 count);
    void written(qint64 count);
    void name(const QString& name);
    void refused(const JetRefusal& refusal);
    void writeFailed();
    void done(qint64 count);
    // A listing: each table, then its columns, then the end.
    void table(const QString& name);
    void column(JetListing::ColumnKind kind, const QString& name);
    void listed();

private:
    void line(const QList<QByteArray>& words);
    int m_fd;
};

// The program's side. It believes nothing blindly: a line, a name, a list or a count beyond its
// bound, a word it does not know, or anything after the final fact, and the report is damage.
class JetReportParser final {
public:
    // No count in the report may exceed maxCount (the Jet file's size: every row takes a byte).
    explicit JetReportParser(qint64 maxCount) : m_maxCount(maxCount) {}

    // Takes what came next; false once the bytes so far are not a report.
    bool take(QByteArrayView bytes);
    // A final fact came, whole, and nothing after it.
    bool isComplete() const
    {
        return !m_damaged && m_report.outcome != JetReport::Outcome::Unfinished && m_line.isEmpty();
    }
    const JetReport& report() const { return m_report; }

    static constexpr qsizetype maxLineBytes = 8192;
    static constexpr qsizetype maxNames = 4096;
    // Jet allows 64 characters in a name.
    static constexpr qsizetype maxNameLength = 256;
    // Jet allows 255 columns in a table; a listing of more is damage.
    static constexpr qsizetype maxColumns = 256;
    // All the columns of a listing together.
    static constexpr qsizetype maxListedColumns = 65536;

private:
    bool takeLine(const QByteArray& line);
    bool takeListing(const QList<QByteArray>& words);
    bool takeRefusal(const QList<QByteArray>& words);
    bool count(const QByteArray& word, qint64* value) const;

    qint64 m_maxCount;
    QByteArray m_line;
    bool m_damaged = false;
    qsizetype m_listedColumns = 0;
    JetReport m_report;
};

} // namespace mirvano
