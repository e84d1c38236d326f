/*
 * Splits a table into rows one byte at a time, from a buffer that refill() replaces when it is
 * used up. next() builds a row with take() and looks one byte ahead with peek(), for a doubled
 * quote or the LF after a CR. Quotes and line breaks are ASCII, which never occurs inside a longer
 * UTF-8 character, so fields are split as bytes and decoded when whole. A problem is final: once
 * it is set, next() gives no more rows.
 */
#include "exchange/csvreader.h"

#include <QIODevice>

namespace mirvano {

namespace {
constexpr qint64 pieceBytes = 256 * 1024;
constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");
} // namespace

CsvReader::CsvReader(QIODevice& in, char separator) : m_in(in), m_separator(separator) {}

bool CsvReader::refill()
{
    if (m_ended)
        return false;
    m_buffer = m_in.read(pieceBytes);
    m_at = 0;
    // An empty read means the end or an error, and atEnd() tells them apart.
    if (m_buffer.isEmpty()) {
        m_ended = true;
        if (!m_in.atEnd())
            m_problem = Problem::ReadFailed;
        return false;
    }
    return true;
}

int CsvReader::peek()
{
    if (m_at >= m_buffer.size() && !refill())
        return -1;
    // The cast keeps byte 0xFF at 255; as a signed char it would be -1 and look like the end.
    return static_cast<unsigned char>(m_buffer[m_at]);
}

int CsvReader::take()
{
    const int c = peek();
    if (c >= 0)
        ++m_at;
    return c;
}

std::optional<QStringList> CsvReader::next()
{
    if (m_problem != Problem::None)
        return std::nullopt;
    if (!m_started) {
        m_started = true;
        for (const char mark : byteOrderMark) {
            if (peek() != static_cast<unsigned char>(mark))
                break;
            take();
        }
    }
    // The end where a row would start: a line break after the last row adds no empty row.
    if (peek() < 0)
        return std::nullopt;
    ++m_rows;
    QStringList fields;
    QByteArray field;
    bool quoted = false;
    bool inQuotes = false;
    const auto endField = [&] {
        // Tested before adding, so 1024 fields fit and the next one is the problem.
        if (fields.size() >= maxFields) {
            m_problem = Problem::TooManyFields;
            return false;
        }
        fields << QString::fromUtf8(field);
        field.clear();
        quoted = false;
        return true;
    };
    for (;;) {
        const int c = take();
        if (c < 0) {
            // A failed read also ends the bytes inside quotes; it keeps its own name here.
            if (inQuotes) {
                m_problem = m_problem == Problem::None ? Problem::UnclosedQuote : m_problem;
                return std::nullopt;
            }
            // A last row without a line break is still returned.
            if (m_problem != Problem::None || !endField())
                return std::nullopt;
            return fields;
        }
        if (inQuotes) {
            if (c == '"') {
                // Two quotes inside quotes stand for one, so "a""b" gives a"b; a single one closes
                // the quoted part.
                if (peek() == '"') {
                    take();
                    field += '"';
                } else {
                    inQuotes = false;
                }
            } else {
                field += char(c);
            }
        } else if (c == m_separator) {
            if (!endField())
                return std::nullopt;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && peek() == '\n')
                take();
            if (!endField())
                return std::nullopt;
            return fields;
        } else if (c == '"' && field.isEmpty() && !quoted) {
            inQuotes = true;
            quoted = true;
        } else {
            // A quote inside an unquoted field, or text after a closing quote, is kept as it is.
            field += char(c);
        }
        // Counts bytes before decoding; a field of exactly maxFieldBytes passes.
        if (field.size() > maxFieldBytes) {
            m_problem = Problem::FieldTooLong;
            return std::nullopt;
        }
    }
}

QString CsvReader::problemText(Problem problem)
{
    switch (problem) {
    case Problem::None:
        return QString();
    case Problem::UnclosedQuote:
        return QStringLiteral("Lainausmerkillä alkava kenttä ei pääty tiedostossa.");
    case Problem::FieldTooLong:
        return QStringLiteral("Kenttä on liian pitkä luettavaksi.");
    case Problem::TooManyFields:
        return QStringLiteral("Rivillä on liian monta kenttää.");
    case Problem::ReadFailed:
        return QStringLiteral("Tiedostoa ei voitu lukea.");
    }
    return QString();
}

} // namespace mirvano
