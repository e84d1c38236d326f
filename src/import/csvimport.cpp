/*
 * Turns CSV rows into cards, one row for each successful call. The first call settles the columns
 * and the header before a card is made; after that, cells are only mapped to card fields. The
 * widest row seen is tracked on the way, so that a clean end can report the columns no field took.
 */
#include "import/csvimport.h"

#include "import/richcardtext.h"

#include <utility>

namespace mirvano {

CsvImport::CsvImport(std::unique_ptr<CsvReader> reader, std::optional<CsvColumns> columns)
    : m_reader(std::move(reader)), m_columns(columns)
{}

void CsvImport::noteUntaken()
{
    const QStringList untaken = m_columns->untaken(m_header, m_widest);
    if (!untaken.isEmpty())
        leaveOut(QStringLiteral("sarakkeet %1").arg(untaken.join(QStringLiteral(", "))));
}

bool CsvImport::next(ImportedCard& card)
{
    if (!m_started) {
        m_started = true;
        if (!m_columns) {
            // A first row that proves to be a card stays in m_row as pending, and the read below
            // is skipped for it.
            m_rowPending = m_reader->next(m_row);
            m_columns = CsvColumns::proposed(m_row);
            if (m_columns->headerRow) {
                m_header = m_row;
                m_rowPending = false;
            }
        } else if (m_columns->headerRow) {
            // With columns given, the header is still unread; it is taken here or it would become
            // a card.
            m_reader->next(m_header);
        }
        m_widest = m_header.size();
    }
    if (!std::exchange(m_rowPending, false) && !m_reader->next(m_row)) {
        if (!m_reader->error().isEmpty())
            fail(m_reader->error());
        else
            noteUntaken();
        return false;
    }
    m_widest = std::max(m_widest, m_row.size());
    const auto field = [&](CsvColumns::Field which) {
        const int column = m_columns->columns[size_t(which)];
        // A row shorter than the column's index gives an empty field.
        return column < 0 ? QString() : m_row.value(column);
    };
    card.title = RichCardText::plain(field(CsvColumns::Title));
    card.text = RichCardText::plain(field(CsvColumns::Text));
    card.source = RichCardText::plain(field(CsvColumns::Source));
    card.picture = field(CsvColumns::Picture).trimmed();
    return true;
}

} // namespace mirvano
