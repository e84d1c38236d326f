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
    // A character below 0x100 as inPlace() lowers it.
    static constexpr char16_t latin1(char16_t c)
    {
        // Capital letters of ASCII and Latin-1 (A-Z, À-Þ but not ×) lower-case by adding 0x20.
        const bool capital = char16_t(c - u'A') < 26 || (char16_t(c - 0xC0) < 31 && c != 0xD7);
        return capital ? char16_t(c + 0x20) : c;
    }
    // The character at `at` as inPlace() lowers it, read from the text as it stands.
    static char16_t at(QStringView text, qsizetype at);
};

} // namespace mirvano
