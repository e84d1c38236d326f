/*
 * Turns the block counts that statvfs() reports into bytes.
 */
#include "platform/diskspace.h"

#include "platform/systempath.h"

#include <sys/statvfs.h>

namespace mirvano {

std::optional<DiskSpace> DiskSpace::of(const QString& path)
{
    struct statvfs status {};
    if (::statvfs(SystemPath::toBytes(path).constData(), &status) != 0)
        return std::nullopt;
    const auto unit = qint64(status.f_frsize);
    const auto used = qint64(status.f_blocks - status.f_bfree);
    // With 100 blocks, 30 free and 25 available, total is 70 + 25 = 95 units.
    return DiskSpace{qint64(status.f_bavail) * unit, (used + qint64(status.f_bavail)) * unit};
}

} // namespace mirvano
