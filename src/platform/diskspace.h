#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace mirvano {

// The room on the file system that holds a folder, in bytes.
struct DiskSpace {
    qint64 available = 0; // what this user may still write
    // What this user could hold on it in all: what is used and what is still available to them.
    // Blocks kept back for the administrator count in neither, so a disk that keeps many back is
    // not taken for a full one.
    qint64 total = 0;

    // What the file system holding path has; nullopt when the system does not say.
    static std::optional<DiskSpace> of(const QString& path);
};

} // namespace mirvano
