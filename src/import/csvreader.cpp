/*
 * Reads a CSV file as a stream of rows without holding the whole file in memory. Opening first
 * scans all of it to settle the encoding and refuse binary content, then rewinds and looks at the
 * first line for the separator. After that each row is built character by character: fill()
 * decodes pieces into a shared buffer, peek() and take() walk it, and the Field being read tells
 * whether a character falls in a quoted or a plain part. A stored error ends the reading for good.
 */
#include "import/csvreader.h"

#include "import/textfile.h"
#include "platform/systempath.h"

#include <QLocale>

#include <sys/stat.h>

namespace mirvano {

namespace {
constexpr qint64 pieceBytes = 1 << 20;
// The first line decides the separator; a line longer than this is looked at only so far.
constexpr qsizetype separatorLookChars = 1 << 16;

QString fileSaid(const QString& path, const QString& why)
{
    return QStringLiteral("CSV-tiedostoa ei voitu lukea:\n%1\n\n%2").arg(SystemPath::displayed(path), why);
}
} // namespace

CsvReader::~CsvReader() = default;

std::unique_ptr<CsvReader> CsvReader::open(const QString& path, QString* error)
{
    std::unique_ptr<CsvReader> reader(new CsvReader);
    reader->m_path = path;
    if (!reader->scan(error))
        return nullptr;
    // Must be set before chooseSeparator(), which already decodes through fill(). The scan used a
    // decoder of its own, so this one starts without leftover state.
    reader->m_decoder = QStringDecoder(QStringDecoder::Utf8);
    reader->chooseSeparator();
    return reader;
}

bool CsvReader::scan(QString* error)
{
    const auto failed = [&](const QString& why) {
        if (error)
            *error = fileSaid(m_path, why);
        return false;
    };
    // Checked before opening, because opening a named pipe for reading can wait for a writer.
    struct stat status {};
    if (::stat(SystemPath::toBytes(m_path).constData(), &status) != 0)
        return failed(QStringLiteral("Tiedostoa ei löydy."));
    if (!S_ISREG(status.st_mode))
        return failed(QStringLiteral("Se ei ole tavallinen tiedosto."));
    if (status.st_size > maxFileBytes)
        return failed(QStringLiteral("Tiedosto on liian suuri (yli %1 Mt).")
                          .arg(QLocale(QLocale::Finnish).toString(maxFileBytes / (qint64{1024} * 1024))));
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failed(QStringLiteral("Tiedostoa ei voitu avata."));
    m_size = status.st_size;
    // One pass decides the encoding for the whole file, so a letter late in it reads as meant.
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool isUtf8 = true;
    while (!m_file.atEnd()) {
        const QByteArray piece = m_file.read(pieceBytes);
        if (piece.isEmpty())
            break;
        if (TextFile::isBinary(piece))
            return failed(QStringLiteral("Tiedosto ei ole tekstiä."));
        // The decoder lives across pieces, so a letter split between two of them is no error.
        // After the first bad sequence decoding stops, but the loop goes on for the binary check.
        if (isUtf8) {
            const QString decoded = utf8.decode(piece);
            isUtf8 = !utf8.hasError();
        }
    }
    m_encoding = isUtf8 ? Encoding::Utf8 : Encoding::Windows1252;
    if (!m_file.seek(0))
        return failed(QStringLiteral("Tiedostoa ei voitu lukea."));
    return true;
}

// Drops the characters already taken and appends the next decoded piece. m_at becomes 0, so a
// position in the buffer is only valid across a call when counted from m_at. At the end nothing
// changes.
bool CsvReader::fill()
{
    const QByteArray piece = m_file.read(pieceBytes);
    if (piece.isEmpty())
        return false;
    m_buffer.remove(0, m_at);
    m_at = 0;
    // Cuts the three bytes of a UTF-8 byte order mark, looked for only before any byte has been
    // counted.
    if (m_consumedBytes == 0 && piece.startsWith("\xEF\xBB\xBF") && m_encoding == Encoding::Utf8)
        m_buffer += m_decoder.decode(QByteArrayView(piece).sliced(3));
    else
        m_buffer +=
            m_encoding == Encoding::Utf8 ? m_decoder.decode(piece) : TextFile::decodeWindows1252(piece);
    // Counts raw bytes, comparable with m_size. It runs ahead of the rows returned, as a whole
    // piece is counted when read.
    m_consumedBytes += piece.size();
    return true;
}

bool CsvReader::peek(QChar& c)
{
    // A loop, since a piece may decode to no characters, such as one holding only part of a
    // multi-byte letter.
    while (m_at >= m_buffer.size()) {
        if (!fill())
            return false;
    }
    c = m_buffer[m_at];
    return true;
}

bool CsvReader::take(QChar& c)
{
    if (!peek(c))
        return false;
    ++m_at;
    if (c == QLatin1Char('\n'))
        ++m_line;
    return true;
}

void CsvReader::chooseSeparator()
{
    // Looks ahead without taking: the characters stay in the buffer for the first row.
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < separatorLookChars; ++i) {
        while (m_at + i >= m_buffer.size()) {
            if (!fill())
                break;
        }
        if (m_at + i >= m_buffer.size())
            break;
        const QChar c = m_buffer[m_at + i];
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
    }
    // A tie goes to the comma, as does a line with neither. The line a;b,c;d counts two semicolons
    // to one comma and gives the semicolon.
    m_separator = semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

bool CsvReader::skipEmptyLines()
{
    QChar c;
    // Empty lines between rows are no rows.
    while (peek(c) && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
        take(c);
    return peek(c);
}

CsvReader::Step CsvReader::quotedCharacter(QChar c, Field& field)
{
    if (c != QLatin1Char('"')) {
        field.text += c;
        return Step::Goes;
    }
    // A doubled quote is one quote; a single one ends the quoted part.
    QChar after;
    // Only peeks, because the character after a closing quote belongs to the plain part and may be
    // the separator or line end. The input "a""b" gives a"b.
    if (peek(after) && after == QLatin1Char('"')) {
        take(after);
        field.text += c;
    } else {
        field.quoted = false;
    }
    return Step::Goes;
}

CsvReader::Step CsvReader::plainCharacter(QChar c, Field& field, QStringList& fields)
{
    // A quote opens a quoted part only at the start of a field; in 5" it is an ordinary character.
    if (c == QLatin1Char('"') && field.text.isEmpty() && !field.wasQuoted) {
        field.quoted = true;
        field.wasQuoted = true;
        field.quoteLine = m_line;
        return Step::Goes;
    }
    if (c == m_separator) {
        fields << field.text;
        field = Field{};
        // A row may hold 4096 fields: the 4095th separator still passes and next() adds the last
        // field, while the 4096th separator fails.
        if (fields.size() < maxFields)
            return Step::Goes;
        m_error = QStringLiteral("CSV-tiedoston rivillä %1 on liian monta kenttää (yli %2).")
                      .arg(m_rowLine)
                      .arg(maxFields);
        return Step::Fails;
    }
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
        QChar after;
        if (c == QLatin1Char('\r') && peek(after) && after == QLatin1Char('\n'))
            take(after);
        return Step::EndsRow;
    }
    field.text += c;
    return Step::Goes;
}

bool CsvReader::next(QStringList& fields)
{
    fields.clear();
    if (!m_error.isEmpty() || !skipEmptyLines())
        return false;
    // Set after the empty lines are skipped, so messages name the line where the row itself
    // begins.
    m_rowLine = m_line;
    Field field;
    QChar c;
    while (take(c)) {
        const Step step = field.quoted ? quotedCharacter(c, field) : plainCharacter(c, field, fields);
        if (step == Step::Fails)
            return false;
        if (step == Step::EndsRow)
            break;
        if (field.text.size() > maxFieldChars) {
            m_error =
                QStringLiteral("CSV-tiedoston rivillä %1 alkava kenttä on liian pitkä (yli %2 merkkiä). "
                               "Lainausmerkki on ehkä jäänyt sulkematta.")
                    .arg(m_rowLine)
                    .arg(QLocale(QLocale::Finnish).toString(maxFieldChars));
            return false;
        }
    }
    // Reached with the quote still open only when the file ended inside it.
    if (field.quoted) {
        m_error = QStringLiteral("CSV-tiedoston rivillä %1 alkava lainausmerkki jää sulkematta.")
                      .arg(field.quoteLine);
        return false;
    }
    // A failed read makes fill() return false just as the end does. The file's error state tells
    // them apart, so a row cut short is not returned as the last one.
    if (m_file.error() != QFileDevice::NoError) {
        m_error = fileSaid(m_path, QStringLiteral("Tiedostoa ei voitu lukea loppuun."));
        return false;
    }
    // The last field has no separator after it and is added here; "a,b," therefore gives three
    // fields, the last one empty.
    fields << field.text;
    return true;
}

} // namespace mirvano
