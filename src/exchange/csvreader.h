#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace mirvano {

// Reads a table of text as CsvWriter and spreadsheets write it: fields separated by one character,
// quoted with doubled quotes where they need it, rows ending in LF or CR LF, a UTF-8 byte order
// mark skipped. Reads a piece of the file at a time; no field or row grows past its bound.
class CsvReader final {
public:
    enum class Problem { None, UnclosedQuote, FieldTooLong, TooManyFields, ReadFailed };

    static constexpr qsizetype maxFieldBytes = qsizetype{64} * 1024 * 1024;
    static constexpr int maxFields = 1024;

    explicit CsvReader(QIODevice& in, char separator = ';');

    // The next row, its fields decoded as UTF-8; nullopt after the last row or at a problem.
    std::optional<QStringList> next();
    Problem problem() const { return m_problem; }
    // The row the problem is in, from 1.
    qint64 rowNumber() const { return m_rows; }
    // The Finnish sentence of a problem.
    static QString problemText(Problem problem);

private:
    // The next byte of the file; -1 at its end or when it could not be read.
    int take();
    int peek();
    bool refill();

    QIODevice& m_in;
    char m_separator;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    bool m_started = false;
    bool m_ended = false;
    qint64 m_rows = 0;
    Problem m_problem = Problem::None;
};

} // namespace mirvano
