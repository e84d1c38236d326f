/*
 * Decides which column of a CSV row feeds which card field. The proposal matches the first row's
 * cells against the fixed header names and falls back to the default layout when none match. Names
 * given by the caller are laid over that proposal, and the columns left over are worked out from
 * the final mapping.
 */
#include "import/csvcolumns.h"

#include <algorithm>

namespace mirvano {

namespace {
// Both sides are trimmed and case is ignored, so the row {"Kuva", " otsikko "} gives 1 for
// "Otsikko". Of duplicate names the first column wins.
int columnNamed(const QStringList& row, const QString& name)
{
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (row[i].trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}
} // namespace

QString CsvColumns::headerName(Field field)
{
    switch (field) {
    case Title:
        return QStringLiteral("Otsikko");
    case Text:
        return QStringLiteral("Teksti");
    case Source:
        return QStringLiteral("Lähde");
    case Picture:
        return QStringLiteral("Kuva");
    case fieldCount:
        break;
    }
    return QString();
}

CsvColumns CsvColumns::proposed(const QStringList& firstRow)
{
    CsvColumns named;
    named.headerRow = false;
    for (int field = 0; field < fieldCount; ++field) {
        named.columns[size_t(field)] = columnNamed(firstRow, headerName(Field(field)));
        named.headerRow = named.headerRow || named.columns[size_t(field)] >= 0;
    }
    // Without a match every entry is -1, so that mapping is dropped for the defaults 0, 1, 2 and
    // -1.
    return named.headerRow ? named : CsvColumns{};
}

std::optional<CsvColumns> CsvColumns::named(const QStringList& firstRow, const std::array<QString, 3>& names,
                                            QString* error)
{
    CsvColumns columns = proposed(firstRow);
    // The index doubles as the Field value: names come in the order Title, Text, Source, and
    // Picture is never named here.
    for (size_t field = 0; field < names.size(); ++field) {
        if (names[field].isEmpty())
            continue;
        const int column = columnNamed(firstRow, names[field]);
        if (column < 0) {
            if (error)
                *error = QStringLiteral("Saraketta %1 ei ole CSV-tiedoston ensimmäisellä rivillä.")
                             .arg(names[field]);
            return std::nullopt;
        }
        // Runs at most once per call, since headerRow is true afterwards. Naming only the title
        // "Nimi" in the row {"Nimi", "Muu"} ends as 0, -1, -1, -1.
        if (!columns.headerRow) {
            // Naming a column makes the first row the header: the other fields take theirs by name.
            columns.columns = {-1, -1, -1, -1};
            columns.headerRow = true;
        }
        columns.columns[field] = column;
    }
    return columns;
}

QStringList CsvColumns::untaken(const QStringList& header, qsizetype width) const
{
    QStringList names;
    for (qsizetype i = 0; i < width; ++i) {
        if (std::find(columns.cbegin(), columns.cend(), int(i)) != columns.cend())
            continue;
        // Past the header's end value() gives an empty string, so the extra column of a wide row
        // is numbered from 1: index 4 becomes "sarake 5".
        const QString name = headerRow ? header.value(i).trimmed() : QString();
        names << (name.isEmpty() ? QStringLiteral("sarake %1").arg(i + 1) : name);
    }
    return names;
}

} // namespace mirvano
