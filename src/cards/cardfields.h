#pragma once

#include <QString>

namespace mirvano {

// Every field of one card as stored: the three texts as RTF, the picture reference and the
// picture's division.
struct CardFields {
    QString title;
    QString text;
    QString source;
    QString picture;
    QString division;

    bool operator==(const CardFields&) const = default;
};

} // namespace mirvano
