#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace mirvano {

// Which columns of a CSV file become a card's title, text, source and picture, and whether
// its first row names the columns instead of holding a card.
struct CsvColumns {
    enum Field { Title, Text, Source, Picture, fieldCount };
    // A column's index for each field; -1 for none.
    std::array<int, fieldCount> columns{0, 1, 2, -1};
    bool headerRow = false;

    // The names a header row gives the fields, as the program's own export writes them.
    static QString headerName(Field field);
    // What the first row proposes: a row that names any field by its header name is a header
    // row and gives those fields their columns (the others none); otherwise the first three
    // columns are the title, text and source and the first row is a card.
    static CsvColumns proposed(const QStringList& firstRow);
    // The columns named on the command line (an empty name keeps the proposal) looked up in the
    // header row: nullopt and a Finnish message when a name is not there.
    static std::optional<CsvColumns> named(const QStringList& firstRow, const std::array<QString, 3>& names,
                                           QString* error);
    // The columns of a row of width columns no field takes, by their header names or numbers.
    QStringList untaken(const QStringList& header, qsizetype width) const;
};

} // namespace mirvano
