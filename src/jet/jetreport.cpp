/*
 * Carries the course and result of a Jet job from the child to the program as lines of text. The
 * writer turns facts into a keyword and its arguments; the parser gathers bytes into lines, checks
 * them against its bounds and fills a JetReport. A final fact closes the report, so names must be
 * sent before it, and a table before its columns. Both sides use the same two word tables, so a
 * kind is spelled and recognised from one place.
 */
#include "jet/jetreport.h"

#include "jet/wholewrite.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <utility>

namespace mirvano {

namespace {
using Kind = JetRefusal::Kind;

constexpr std::array<std::pair<Kind, const char*>, 5> refusalWords{{{Kind::Damaged, "damaged"},
                                                                    {Kind::ValueTooLong, "toolong"},
                                                                    {Kind::NoTable, "notable"},
                                                                    {Kind::NoColumn, "nocolumn"},
                                                                    {Kind::NoText, "notext"}}};
constexpr std::array<std::pair<JetListing::ColumnKind, const char*>, 4> columnKindWords{
    {{JetListing::ColumnKind::Text, "text"},
     {JetListing::ColumnKind::Memo, "memo"},
     {JetListing::ColumnKind::Other, "other"},
     {JetListing::ColumnKind::Binary, "binary"}}};
// Far more digits than any count of a file the program can read.
constexpr qsizetype maxDigits = 18;

// Percent-encoding turns a space into %20 and a line end into %0A, so a name cannot break the
// division into words and lines: "Oma kortti" goes as Oma%20kortti.
QByteArray word(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

// A name of a table or column: UTF-8, not too long, nothing that is not text.
bool name(const QByteArray& encoded, QString* decoded)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    // Stateless makes a UTF-8 sequence cut off at the end an error here, rather than a beginning
    // kept for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *decoded = utf8(bytes);
    if (utf8.hasError() || decoded->size() > JetReportParser::maxNameLength)
        return false;
    for (const QChar character : std::as_const(*decoded)) {
        if (character.category() == QChar::Other_Control || character.isNonCharacter())
            return false;
    }
    return true;
}
} // namespace

void JetReportWriter::line(const QList<QByteArray>& words)
{
    // Should the program have gone away, nobody hears the rest.
    static_cast<void>(writeWhole(m_fd, words.join(' ') + '\n'));
}

void JetReportWriter::rows(qint64 count)
{
    line({"rows", QByteArray::number(count)});
}

void JetReportWriter::written(qint64 count)
{
    line({"written", QByteArray::number(count)});
}

void JetReportWriter::name(const QString& name)
{
    line({"name", word(name)});
}

// The names go first because the refused line is final, and the parser copies into the refusal the
// names it has by then.
void JetReportWriter::refused(const JetRefusal& refusal)
{
    // The program takes no more; the names it shows are enough to choose from.
    for (const QString& listed :
         refusal.names.first(std::min(refusal.names.size(), JetReportParser::maxNames)))
        name(listed);
    QByteArray kind;
    for (const auto& [known, spelled] : refusalWords) {
        if (known == refusal.kind)
            kind = spelled;
    }
    // An empty table or column still gets its separating space, so the line splits into the four
    // words takeRefusal() demands.
    line({"refused", kind, word(refusal.table), word(refusal.column)});
}

void JetReportWriter::writeFailed()
{
    line({"writefailed"});
}

void JetReportWriter::done(qint64 count)
{
    line({"done", QByteArray::number(count)});
}

void JetReportWriter::table(const QString& name)
{
    line({"table", word(name)});
}

void JetReportWriter::column(JetListing::ColumnKind kind, const QString& name)
{
    for (const auto& [known, spelled] : columnKindWords) {
        if (known == kind)
            line({"column", spelled, word(name)});
    }
}

void JetReportWriter::listed()
{
    line({"listed"});
}

// Bytes may come split anywhere: "rows 1" followed by "2\nwritten 5\n" gives the lines rows 12 and
// written 5. Damage is lasting: once it is found, later bytes are not looked at.
bool JetReportParser::take(QByteArrayView bytes)
{
    while (!m_damaged && !bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        // Tested before appending, so m_line stays within 8192 bytes even when no line end ever
        // comes.
        if (m_line.size() + piece.size() > maxLineBytes) {
            m_damaged = true;
            break;
        }
        m_line += piece;
        if (end < 0)
            break;
        bytes = bytes.sliced(end + 1);
        m_damaged = !takeLine(m_line);
        m_line.clear();
    }
    return !m_damaged;
}

bool JetReportParser::count(const QByteArray& word, qint64* value) const
{
    // Eighteen digits stay below 10^18 and fit a qint64, so the conversion cannot overflow. The
    // digit test keeps out signs and spaces, which toLongLong() would accept.
    if (word.isEmpty() || word.size() > maxDigits)
        return false;
    for (const char digit : word) {
        if (digit < '0' || digit > '9')
            return false;
    }
    *value = word.toLongLong();
    return *value <= m_maxCount;
}

bool JetReportParser::takeLine(const QByteArray& line)
{
    if (m_report.outcome != JetReport::Outcome::Unfinished)
        return false;
    // Splitting an empty line gives one empty word, so words[0] exists; such a line then ends as
    // damage in takeRefusal().
    const QList<QByteArray> words = line.split(' ');
    const QByteArray& fact = words[0];
    qint64 value = 0;
    // A second rows line fails the test for a negative m_report.rows and falls through to
    // takeRefusal(), which turns it down.
    if (fact == "rows" && words.size() == 2 && m_report.rows < 0 && count(words[1], &value)) {
        m_report.rows = value;
        return true;
    }
    // The count may stand still but not fall: after written 200, done 200 is taken and done 150 is
    // damage.
    if ((fact == "written" || fact == "done") && words.size() == 2 && count(words[1], &value) &&
        value >= m_report.written) {
        m_report.written = value;
        if (fact == "done")
            m_report.outcome = JetReport::Outcome::Done;
        return true;
    }
    if (fact == "name" && words.size() == 2 && m_report.names.size() < maxNames) {
        QString decoded;
        if (!name(words[1], &decoded))
            return false;
        m_report.names << decoded;
        return true;
    }
    if (fact == "writefailed" && words.size() == 1) {
        m_report.outcome = JetReport::Outcome::WriteFailed;
        return true;
    }
    if (fact == "table" || fact == "column" || fact == "listed")
        return takeListing(words);
    return takeRefusal(words);
}

bool JetReportParser::takeListing(const QList<QByteArray>& words)
{
    const QByteArray& fact = words[0];
    QList<JetListing::Table>& tables = m_report.listing.tables;
    if (fact == "listed" && words.size() == 1) {
        m_report.outcome = JetReport::Outcome::Listed;
        return true;
    }
    if (fact == "table" && words.size() == 2 && tables.size() < maxNames) {
        JetListing::Table table;
        if (!name(words[1], &table.name))
            return false;
        tables << table;
        return true;
    }
    // A column belongs to the table before it.
    if (fact != "column" || words.size() != 3 || tables.isEmpty() ||
        tables.constLast().columns.size() >= maxColumns || m_listedColumns >= maxListedColumns)
        return false;
    JetListing::Column column;
    bool known = false;
    for (const auto& [kind, spelled] : columnKindWords) {
        if (words[1] == spelled) {
            column.kind = kind;
            known = true;
        }
    }
    if (!known || !name(words[2], &column.name))
        return false;
    tables.last().columns << column;
    // The total needs its own bound: 4096 tables of 256 columns would each pass the other limits
    // and still make 1,048,576 columns.
    ++m_listedColumns;
    return true;
}

bool JetReportParser::takeRefusal(const QList<QByteArray>& words)
{
    if (words[0] != "refused" || words.size() != 4)
        return false;
    JetRefusal& refusal = m_report.refusal;
    bool known = false;
    for (const auto& [kind, spelled] : refusalWords) {
        if (words[1] == spelled) {
            refusal.kind = kind;
            known = true;
        }
    }
    // A failure can leave the refusal half filled, but the outcome stays Unfinished and take()
    // marks the report as damaged.
    if (!known || !name(words[2], &refusal.table) || !name(words[3], &refusal.column))
        return false;
    refusal.names = m_report.names;
    m_report.outcome = JetReport::Outcome::Refused;
    return true;
}

} // namespace mirvano
