#pragma once

#include "platform/diskspace.h"

#include <QString>
#include <QtGlobal>

namespace mirvano {

// How much room the backups of a card file may take: a few copies, a few times the card file's
// size in all, and never the last tenth of the disk.
struct BackupBound {
    int copies = 7;
    int sizeTimes = 4;
    int freePercent = 10;

    // A copy of bytes still leaves freePercent of the disk free.
    bool leavesRoom(qint64 bytes, const DiskSpace& space) const;
    // The rule as the user reads it.
    QString described() const;
    // A size as the user reads it: "640 t", "12,5 kt", "4,1 Gt".
    static QString sizeText(qint64 bytes);
};

} // namespace mirvano
