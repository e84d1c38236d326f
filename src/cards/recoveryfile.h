#pragma once

#include "cards/cardfields.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace mirvano {

// A card kept beside its card file: an edit not yet saved, or a deleted card.
struct KeptCard {
    // The card file the card belongs to, absolute.
    QString cardFilePath;
    // The card's row id in that file; 0 for a new card that was never stored.
    qint64 rowId = 0;
    CardFields fields;

    bool operator==(const KeptCard&) const = default;
};

// The file format of a kept card: a line naming the format and its version, a line with the
// SHA-256 of the rest, and the rest as compact JSON with every text in base64 of its UTF-8. A
// file that is not of this format, of another version, damaged or cut short is refused.
//
// A kept card holds the texts of a card file, so it is as private as that file: the folders made
// for it are the owner's alone (700) and the file is created with no more than the owner's read
// and write, and none of those the card file's owner lacks.
class RecoveryFile final {
public:
    static constexpr int version = 1;
    // Far more than any card holds; a bigger file is refused before anything of it is read.
    static constexpr qint64 largestFile = qint64(256) * 1024 * 1024;

    static QByteArray encode(const KeptCard& card);
    // The card, or nullopt with the Finnish reason.
    static std::optional<KeptCard> decode(const QByteArray& bytes, QString* problem);

    // Writes the card whole or not at all: a temporary file beside it, flushed to the disk, then
    // renamed over it; the missing folders on the way are made. False with the Finnish sentence of
    // the cause when it could not.
    static bool write(const QString& path, const KeptCard& card, QString* error);
    // Reads and decodes; nullopt with the Finnish reason when the file cannot be read or decoded.
    // A link in the file's place is refused unopened, and no more is read than the opened file's
    // size, which is bounded by largestFile.
    static std::optional<KeptCard> read(const QString& path, QString* problem);
};

} // namespace mirvano
