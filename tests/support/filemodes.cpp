/*
 * Reads a path's permission bits with lstat and swaps the process umask for a scope.
 */
#include "filemodes.h"

#include <QFile>

#include <sys/stat.h>

namespace mirvano::test {

mode_t modeOf(const QString& path)
{
    struct stat status {};
    // The mask 07777 keeps setuid, setgid and sticky beside the rwx bits.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

ScopedUmask::ScopedUmask(mode_t mask) : m_was(::umask(mask)) {}

ScopedUmask::~ScopedUmask()
{
    ::umask(m_was);
}

} // namespace mirvano::test
