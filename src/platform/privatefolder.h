#pragma once

#include <QString>

#include <sys/types.h>
#include <unistd.h>

namespace mirvano {

// The program's own folders (the program folder, the backups, the state it keeps) are for their
// user alone: mode 700.
class PrivateFolder final {
public:
    // Makes the folder and every missing folder above it, each mode 700; those already there are
    // left as they are. False, with errno telling why, when it is not there afterwards.
    static bool make(const QString& path);
    // make(), and the folder, when it is a real folder of user's, narrowed to 700 (older versions
    // made their folders 755).
    static bool makeOwn(const QString& path, uid_t user = ::geteuid());
    // A folder the program may keep copies of card files in: made when missing, narrowed to 700,
    // itself never a link and never another user's (a link or a stranger's folder would hand the
    // copies to someone else). False and a Finnish reason otherwise.
    static bool prepare(const QString& path, QString* reason, uid_t user = ::geteuid());
};

} // namespace mirvano
