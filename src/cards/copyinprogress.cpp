/*
 * Creates a copy's file, locks its first byte and keeps the descriptor open for the object's
 * lifetime, since closing it gives up the lock. A separate descriptor opened on the same path can
 * then ask whether anyone holds a lock there.
 */
#include "cards/copyinprogress.h"

#include "platform/privatefile.h"
#include "platform/systempath.h"

#include <QtGlobal>

#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirvano {

namespace {
struct flock firstByte(short type)
{
    // Zeroed whole because open-file-description locks demand an l_pid of 0.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return lock;
}
} // namespace

CopyInProgress::~CopyInProgress()
{
    ::close(m_fd);
}

std::unique_ptr<CopyInProgress> CopyInProgress::begin(const QString& path, const QString& source,
                                                      QString* reason)
{
    const int fd = PrivateFile::openNew(path, source, reason);
    if (fd < 0)
        return nullptr;
    struct flock lock = firstByte(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        ::close(fd);
        ::unlink(SystemPath::toBytes(path).constData());
        if (reason)
            *reason = QStringLiteral("Väliaikaista kopiota ei voitu lukita.");
        return nullptr;
    }
    return std::unique_ptr<CopyInProgress>(new CopyInProgress(fd));
}

bool CopyInProgress::isHeld(const QString& path)
{
    const int fd =
        ::open(SystemPath::toBytes(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    // Any lock on any byte: the writer's own, or SQLite's while it writes.
    struct flock lock = firstByte(F_WRLCK);
    // Length 0 reaches to the end of the file, and asking for a write lock finds shared locks as
    // well as exclusive ones.
    lock.l_len = 0;
    // A query that fails counts as held, so a file whose state is unknown is not taken for a
    // leftover.
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

bool CopyInProgress::setModified(const struct timespec& time)
{
    const std::array<struct timespec, 2> times{timespec{0, UTIME_OMIT}, time};
    return ::futimens(m_fd, times.data()) == 0;
}

} // namespace mirvano
