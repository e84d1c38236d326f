#pragma once

#include <QString>
#include <QStringView>

namespace mirvano {

// Text rules shared by the search and the card list.
class SearchText final {
public:
    // The word to look for: the typed text without leading and trailing blanks, lower-cased
    // (LowerCase).
    static QString searchWord(const QString& typed);
    // Empty, or nothing but white space.
    static bool isBlank(QStringView text);
    // The text on one line: each line or paragraph break shown as a space.
    static QString oneLine(QString text);
};

} // namespace mirvano
