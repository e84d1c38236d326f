#pragma once

#include <QString>

namespace mirvano {

// The title a card has in its card file now, read on a read-only connection of its own, without
// opening the file in the window: what a recovered card would replace on "Tallenna".
class StoredCardTitle final {
public:
    enum class Found { Title, NoSuchCard, Unreadable };
    struct Result {
        Found found = Found::Unreadable;
        // The title as stored (RTF), for Found::Title.
        QString title;
    };
    // A stranger's card file may hold a title of any size; a longer one is not read.
    static constexpr int longestTitleBytes = 1024 * 1024;

    static Result read(const QString& cardFilePath, qint64 rowId);
};

} // namespace mirvano
