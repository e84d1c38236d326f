#pragma once

#include <QString>
#include <QStringView>

namespace mirvano {

// Text rules shared by the search and the card list.
class SearchText final {
public:
    // Lower-cases every character by its own Unicode mapping, keeping the length, so a position
    // found in the lower-cased text is a position in the shown text. (QString::toLower() makes
    // two characters of "İ", which would shift every later hit.)
    // Characters before from are left as they are.
    static void lowerInPlace(QString& text, qsizetype from = 0);
    // The character at `at` as lowerInPlace() lowers it, read from the text as it stands.
    static char16_t loweredAt(QStringView text, qsizetype at);
    // The word to look for: the typed text without leading and trailing blanks, lower-cased.
    static QString searchWord(const QString& typed);
    // Empty, or nothing but white space.
    static bool isBlank(QStringView text);
    // The text on one line: each line or paragraph break shown as a space.
    static QString oneLine(QString text);
};

} // namespace mirvano
