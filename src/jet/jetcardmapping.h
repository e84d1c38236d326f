#pragma once

#include <QString>

#include <array>

namespace mirvano {

// Which table and columns of a Jet database become the cards and their fields. By default the
// older program's own card file: table tietoa with Sana, Tietoa, Tietolähde, Kuva and Temp1.
struct JetCardMapping {
    // The fields of a card, in the order of the card file's columns.
    enum Field { Title, Text, Source, Picture, Extra };
    static constexpr int fieldCount = 5;
    // The rich texts; the other fields are carried over as they are.
    static bool isRichText(int field) { return field <= Source; }

    QString table = QStringLiteral("tietoa");
    std::array<QString, fieldCount> columns = {QStringLiteral("Sana"), QStringLiteral("Tietoa"),
                                               QStringLiteral("Tietolähde"), QStringLiteral("Kuva"),
                                               QStringLiteral("Temp1")};
    // A column the user named must be there; a column left at its default may be missing
    // (its field stays empty).
    std::array<bool, fieldCount> named{};

    void name(Field field, const QString& column)
    {
        columns[field] = column;
        named[field] = true;
    }
};

} // namespace mirvano
