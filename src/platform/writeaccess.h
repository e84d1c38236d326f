#pragma once

#include "platform/failure.h"

#include <QString>

#include <optional>

namespace mirvano {

// Whether this process may write a file, asked of the system with the process's own rights.
class WriteAccess final {
public:
    // Why the file itself cannot be written (its mode, its owner, a read-only mount), or nullopt.
    static std::optional<FailureCause> fileRefusal(const QString& path);
    // Why no file can be made beside it (SQLite's journal is), or nullopt.
    static std::optional<FailureCause> folderRefusal(const QString& path);
};

} // namespace mirvano
