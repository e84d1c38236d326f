#pragma once

#include <QString>

namespace mirvano {

// Tells, by reading only, whether a file can be opened as a card file.
class CardFileProbe final {
public:
    enum class Result {
        CardFile,
        Missing,
        Folder,
        NotAFile,
        Unreadable,
        Locked,
        NotADatabase,
        NoCardTable,
        // The cards are a view: a query of the file's own, which the program does not run.
        CardTableIsView,
    };
    static Result probe(const QString& path);
    // How long the probe waits for another program's lock on the file.
    static constexpr int lockWaitMilliseconds = 300;
    // A Finnish message for the user naming the file, empty for CardFile.
    static QString message(Result result, const QString& path);
};

} // namespace mirvano
