/*
 * Creates files whose permissions follow those of another file, and opens the program's own files
 * for appending. Both create and copy go through openNew, which settles the new file's mode and
 * group before handing out the descriptor. When a step fails after the file was made, it is
 * removed again, so a later try finds the name free. The reason pointer may be null.
 */
#include "platform/privatefile.h"

#include "platform/failure.h"
#include "platform/systempath.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirvano {

namespace {
// The system's cause in Finnish after what failed.
QString said(const QString& sentence, int error)
{
    return sentence + QLatin1Char(' ') + Failure::ofErrno(error).text();
}
} // namespace

int PrivateFile::openNew(const QString& path, const QString& source, QString* reason)
{
    const auto failed = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return -1;
    };
    struct stat original {};
    if (::stat(SystemPath::toBytes(source).constData(), &original) != 0)
        return failed(said(QStringLiteral("Alkuperäistä tiedostoa ei löytynyt."), errno));
    // The umask narrows the permissions further, as for any new file.
    const mode_t permissions = (original.st_mode & 0066) | S_IRUSR | S_IWUSR;
    // The mode asked for is 0644 for a source of 0755 and 0600 for one of 0400. O_EXCL makes an
    // existing path, even a link, fail instead of being opened.
    const int fd = ::open(SystemPath::toBytes(path).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
    if (fd < 0)
        return failed(said(QStringLiteral("Tiedostoa ei voitu luoda."), errno));
    struct stat made {};
    // The new file's group may come from its folder or from the process, hence the look at what
    // was really made. When it cannot be given the source's group, the group's bits go: 0640
    // becomes 0600.
    bool settled = ::fstat(fd, &made) == 0;
    // A group other than the original's gets nothing: its members may not read the original.
    if (settled && made.st_gid != original.st_gid && (made.st_mode & S_IRWXG) != 0 &&
        ::fchown(fd, uid_t(-1), original.st_gid) != 0)
        settled = ::fchmod(fd, made.st_mode & 07777 & ~mode_t(S_IRWXG)) == 0;
    if (!settled) {
        // Saved first, as close and unlink may change errno.
        const int error = errno;
        ::close(fd);
        ::unlink(SystemPath::toBytes(path).constData());
        return failed(said(QStringLiteral("Tiedoston oikeuksia ei voitu asettaa."), error));
    }
    return fd;
}

int PrivateFile::openOwnForAppending(const QString& path, QString* reason)
{
    const int fd = ::open(SystemPath::toBytes(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0 && reason)
        *reason = said(QStringLiteral("Tiedostoa ei voitu avata kirjoittamista varten."), errno);
    return fd;
}

bool PrivateFile::create(const QString& path, const QString& source, QString* reason)
{
    const int fd = openNew(path, source, reason);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool PrivateFile::copy(const QString& source, const QString& path, QString* reason)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = QStringLiteral("Tiedostoa ei voitu lukea.");
        return false;
    }
    const int fd = openNew(path, source, reason);
    if (fd < 0)
        return false;
    bool whole = false;
    {
        QFile to;
        // The QFile takes over the descriptor only when this open succeeds; otherwise the other
        // branch has to close it.
        if (to.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            constexpr qint64 pieceBytes = 1 << 20;
            whole = true;
            // An empty source skips the loop and counts as whole. An empty piece before the end
            // means that reading failed.
            while (whole && !from.atEnd()) {
                const QByteArray piece = from.read(pieceBytes);
                whole = !piece.isEmpty() && to.write(piece) == piece.size();
            }
            // flush hands Qt's buffer to the system and fsync waits for the disk, so a late write
            // error is still noticed before success is reported.
            whole = whole && to.flush() && ::fsync(fd) == 0;
        } else {
            ::close(fd);
        }
    }
    if (!whole) {
        ::unlink(SystemPath::toBytes(path).constData());
        if (reason)
            *reason = QStringLiteral("Tiedostoa ei voitu kirjoittaa kokonaan. Levy voi olla täynnä.");
    }
    return whole;
}

} // namespace mirvano
