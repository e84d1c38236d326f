/*
 * Writes each card as one CSV row, built in memory and handed to the device in a single write. The
 * byte order mark and header go out with the first card, or from finish() when no card came;
 * m_started tells which.
 */
#include "exchange/csvwriter.h"

#include "exchange/cardtexts.h"
#include "pictures/picturepath.h"

#include <QIODevice>

namespace mirvano {

namespace {
bool needsQuotes(const QString& field)
{
    for (const QChar c : field) {
        if (c == CsvWriter::separator || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            return true;
    }
    // The isEmpty() test also guards front() and back(), which need at least one character.
    return !field.isEmpty() && (field.front().isSpace() || field.back().isSpace());
}

QString quoted(const QString& field)
{
    if (!needsQuotes(field))
        return field;
    QString text = field;
    // Doubled before the outer quotes are added, or those would be doubled too: a"b becomes
    // "a""b".
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}
} // namespace

CsvWriter::CsvWriter(QIODevice& out) : m_out(out) {}

QStringList CsvWriter::header()
{
    return {QStringLiteral("Otsikko"), QStringLiteral("Teksti"), QStringLiteral("Lähde"),
            QStringLiteral("Kuva")};
}

QByteArray CsvWriter::row(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        line += quoted(fields[i]);
    }
    return line.toUtf8() + "\r\n";
}

bool CsvWriter::writeCard(const ExportedCard& card)
{
    QByteArray bytes;
    if (!m_started) {
        m_started = true;
        bytes = "\xEF\xBB\xBF" + row(header());
    }
    // The path goes out as the card stores it, not resolved to a file.
    const QString picture = PicturePath::isNone(card.picture) ? QString() : card.picture;
    bytes += row(
        {CardTexts::plain(card.title), CardTexts::plain(card.text), CardTexts::plain(card.source), picture});
    // A short write counts as a failure, as does the -1 of an error.
    return m_out.write(bytes) == bytes.size();
}

bool CsvWriter::finish()
{
    if (m_started)
        return true;
    // No cards: the header alone.
    const QByteArray bytes = "\xEF\xBB\xBF" + row(header());
    return m_out.write(bytes) == bytes.size();
}

} // namespace mirvano
