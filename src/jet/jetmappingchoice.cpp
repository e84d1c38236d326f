/*
 * Keeps a table choice and three column choices that stay valid together. Choosing a table
 * rebuilds the list of columns with text and replaces all three column choices, since they are
 * indexes into that list. An index out of range becomes -1, so mapping() can look up names without
 * checking the upper bound again.
 */
#include "jet/jetmappingchoice.h"

#include <algorithm>

namespace mirvano {

namespace {
int firstOfKind(const QList<JetListing::Column>& columns, JetListing::ColumnKind kind)
{
    const auto found = std::find_if(columns.cbegin(), columns.cend(),
                                    [kind](const JetListing::Column& column) { return column.kind == kind; });
    return found == columns.cend() ? -1 : int(found - columns.cbegin());
}
} // namespace

JetMappingChoice::JetMappingChoice(JetListing listing) : m_listing(std::move(listing))
{
    chooseTable(m_listing.tables.isEmpty() ? -1 : 0);
}

void JetMappingChoice::chooseTable(int index)
{
    m_table = index >= 0 && index < m_listing.tables.size() ? index : -1;
    m_choosable.clear();
    if (m_table >= 0) {
        for (const JetListing::Column& column : m_listing.tables.at(m_table).columns) {
            if (column.hasText())
                m_choosable << column;
        }
    }
    // The indexes count the choosable columns, not the table's. With columns Other, Text, Binary,
    // Memo the binary one is dropped and the proposal is {1, 2, -1}: Text as the title, Memo as
    // the text, no source.
    m_columns = {firstOfKind(m_choosable, JetListing::ColumnKind::Text),
                 firstOfKind(m_choosable, JetListing::ColumnKind::Memo), -1};
}

void JetMappingChoice::chooseColumn(JetCardMapping::Field field, int index)
{
    // A field beyond the three has no place in m_columns, where at() would throw.
    if (field < 0 || field >= fieldCount)
        return;
    m_columns.at(size_t(field)) = index >= 0 && index < m_choosable.size() ? index : -1;
}

bool JetMappingChoice::canConvert() const
{
    return m_table >= 0 &&
           std::any_of(m_columns.cbegin(), m_columns.cend(), [](int index) { return index >= 0; });
}

JetCardMapping JetMappingChoice::mapping() const
{
    JetCardMapping mapping;
    if (m_table < 0)
        return mapping;
    mapping.table = m_listing.tables.at(m_table).name;
    for (int field = 0; field < fieldCount; ++field) {
        const int index = m_columns.at(size_t(field));
        if (index >= 0) {
            mapping.name(JetCardMapping::Field(field), m_choosable.at(index).name);
        } else {
            // No column has an empty name: the field stays empty.
            mapping.columns.at(size_t(field)).clear();
        }
    }
    return mapping;
}

} // namespace mirvano
