#pragma once

#include "cards/recoveryfile.h"

#include <QString>

#include <deque>
#include <optional>

namespace mirvano {

// The cards deleted in this window, kept in a folder of the recovery folder so that a wrong
// "Poista kortti" can be undone: the last ones of each card file, newest last.
class DeletedCards final {
public:
    static constexpr int keptPerCardFile = 20;

    explicit DeletedCards(QString folder);

    // Keeps a deleted card (the oldest of its card file goes when more are kept). False, with the
    // card kept in memory only, when its file could not be written.
    bool keep(const KeptCard& card);
    bool hasFor(const QString& cardFilePath) const;
    // The card deleted last from the card file, still kept until forget().
    std::optional<KeptCard> latestFor(const QString& cardFilePath) const;
    // Forgets the card deleted last from the card file (it was restored).
    void forgetLatest(const QString& cardFilePath);
    // Forgets every card and removes the folder: a clean end.
    void clear();

private:
    struct Entry {
        KeptCard card;
        QString file;
    };
    static QString key(const QString& cardFilePath);

    QString m_folder;
    std::deque<Entry> m_entries;
    quint64 m_written = 0;
};

} // namespace mirvano
