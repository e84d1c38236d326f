#pragma once

#include "import/importsource.h"

#include <QString>
#include <QStringList>

namespace mirvano {

class WalkProgress;

// Fills a new card file with the cards of a source, in the source's order. The source is only
// read; a cancelled or failed import leaves no file.
class CardImport final {
public:
    struct Result {
        enum class Status { Imported, Cancelled, Refused, WriteFailed };
        Status status = Status::Refused;
        qint64 cards = 0;
        // What the cards could not keep, and the files passed over with their reasons.
        QStringList leftOut;
        QStringList skipped;
        QString pictureFolder;
        // Why it failed (Refused: the source; WriteFailed: the new file).
        QString message;
        bool imported() const { return status == Status::Imported; }
    };

    // Writes target, which must not exist yet, no more readable than sourcePath. progress hears
    // the source's position after each card (ImportSource::position) and may cancel.
    static Result run(ImportSource& source, const QString& sourcePath, const QString& target,
                      WalkProgress* progress = nullptr);

    // The closing message of an import that succeeded: how many cards, where, what was left out.
    static QString summary(const Result& result, const QString& target);
};

} // namespace mirvano
