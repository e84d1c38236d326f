#pragma once

#include "jet/jetcardmapping.h"
#include "jet/jetlisting.h"

#include <array>

namespace mirvano {

// The choice of a Jet file's table and of the columns its title, text and source come from, for
// a file without the older program's table: a table's columns with text are offered, its first
// text column is proposed as the title and its first memo column as the text.
class JetMappingChoice final {
public:
    // The rich fields the user chooses a column for, in JetCardMapping's order.
    static constexpr int fieldCount = 3;

    // Chooses the first table and proposes its columns.
    explicit JetMappingChoice(JetListing listing);

    const JetListing& listing() const { return m_listing; }
    int table() const { return m_table; }
    // Chooses a table of the listing and proposes its columns; -1 for none.
    void chooseTable(int index);
    // The current table's columns that a field can take, in the table's order.
    const QList<JetListing::Column>& choosable() const { return m_choosable; }
    // The chosen column of a field (an index into choosable()), -1 for none.
    int column(JetCardMapping::Field field) const { return m_columns.at(size_t(field)); }
    void chooseColumn(JetCardMapping::Field field, int index);

    // A table with at least one field taken from a column.
    bool canConvert() const;
    // The table and the chosen columns; a field without a column stays empty, the picture and
    // the extra field come from the older program's columns should the table have them.
    JetCardMapping mapping() const;

private:
    JetListing m_listing;
    int m_table = -1;
    QList<JetListing::Column> m_choosable;
    std::array<int, fieldCount> m_columns{-1, -1, -1};
};

} // namespace mirvano
