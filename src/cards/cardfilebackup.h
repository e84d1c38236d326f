#pragma once

#include "cards/backupbound.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace mirvano {

// The copies of card files in the backup folder: at most one a day for each card file, taken only
// when it changed since its last copy, named by the card file's name, a mark of its folder and the
// date, kept within a BackupBound.
class CardFileBackup final {
public:
    static constexpr int keptCopies = BackupBound{}.copies;
    static constexpr int pagesPerStep = 1024;

    // The name of the card file's copy of a day: "kortit-1a2b3c4d-2026-12-15.crf".
    static QString copyName(const QString& cardFilePath, QDate day);
    // The day in a copy's name; invalid for a name of another kind.
    static QDate dayOf(const QString& copyPath);
    // The card file's copies in folder, newest first.
    static QStringList copiesOf(const QString& folder, const QString& cardFilePath);
    // Takes a consistent copy of the card file into folder under the day's name: into a
    // temporary name, renamed when whole, no more readable than the card file and dated as it.
    // Then only the copies within bound stay. False with a Finnish sentence of the cause when the
    // folder was refused, the copy failed (nothing of it is left) or was stopped. A step of
    // pagesPerStep pages is short enough that the progress moves and a stop is heard at once.
    static bool take(const QString& cardFilePath, const QString& folder, QDate day,
                     const std::function<bool(qint64 done, qint64 total)>& progress, QString* error,
                     int pagesPerStep = CardFileBackup::pagesPerStep, const BackupBound& bound = {});
    // Removes the oldest copies of the card file beyond bound (the newest always stays).
    static void rotate(const QString& folder, const QString& cardFilePath, const BackupBound& bound = {});
    // The card file is as it was when its newest copy in folder was taken.
    static bool isUnchanged(const QString& folder, const QString& cardFilePath);
    // Removes what killed copies left in folder (half copies and their journals), never a copy
    // another instance of the program is still writing, nor any other file.
    static void removeLeftovers(const QString& folder);
};

} // namespace mirvano
