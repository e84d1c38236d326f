#pragma once

#include <QString>

namespace mirvano {

// Tells, by reading only, whether a file can be opened as a card file.
class CardFileProbe final {
public:
    enum class Result { CardFile, Missing, NotAFile, NotADatabase, NoCardTable };
    static Result probe(const QString& path);
    // A Finnish message for the user naming the file, empty for CardFile.
    static QString message(Result result, const QString& path);
};

} // namespace mirvano
