#include "platform/writeaccess.h"

#include "platform/systempath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirvano {

namespace {
// The effective rights decide (AT_EACCESS): a thread that gave up overriding file modes is
// refused as an ordinary user would be.
std::optional<FailureCause> refusal(const QString& path, int mode, FailureCause whenModeForbids)
{
    const QByteArray name = SystemPath::toBytes(SystemPath::absolute(path, SystemPath::processFolder()));
    if (faccessat(AT_FDCWD, name.constData(), mode, AT_EACCESS) == 0)
        return std::nullopt;
    const int error = errno;
    switch (error) {
    case EROFS:
        return FailureCause::ReadOnlyMount;
    case EACCES:
    case EPERM: {
        struct stat status {};
        const bool noWriteBits = stat(name.constData(), &status) == 0 && (status.st_mode & 0222) == 0;
        return noWriteBits ? whenModeForbids : FailureCause::NoPermission;
    }
    case ENOENT:
    case ENOTDIR:
        return FailureCause::Missing;
    default:
        // Nothing known stops the write; the write itself will say what does.
        return std::nullopt;
    }
}
} // namespace

std::optional<FailureCause> WriteAccess::fileRefusal(const QString& path)
{
    return refusal(path, W_OK, FailureCause::ReadOnlyFile);
}

std::optional<FailureCause> WriteAccess::folderRefusal(const QString& path)
{
    // Cut by hand: Qt's file calls would lose a name's bytes that are not UTF-8.
    const QString absolute = SystemPath::absolute(path, SystemPath::processFolder());
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
    return refusal(folder, W_OK | X_OK, FailureCause::ReadOnlyFolder);
}

} // namespace mirvano
