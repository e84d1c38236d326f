#pragma once

#include <QString>
#include <QStringView>

namespace mirvano {

// How the search and the index's keys lower-case text: every character by its own Unicode
// mapping, keeping the length, so a position found in the lower-cased text is a position in the
// shown text. (QString::toLower() makes two characters of "İ", which would shift every later hit.)
class LowerCase final {
public:
    // Characters before from are left as they are.
    static void inPlace(QString& text, qsizetype from = 0);
    // The character at `at` as inPlace() lowers it, read from the text as it stands.
    static char16_t at(QStringView text, qsizetype at);
};

} // namespace mirvano
