/*
 * Makes folders for their owner alone and, in prepare, refuses those that cannot be so. Both
 * makeOwn and prepare build on make and then look at the last folder with lstat, which does not
 * follow a link. The cause of a failed make travels in errno, so nothing may change errno between
 * the failing call and its use.
 */
#include "platform/privatefolder.h"

#include "platform/failure.h"
#include "platform/systempath.h"

#include <QDir>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace mirvano {

namespace {
constexpr mode_t ownerOnly = S_IRWXU;

bool isFolder(const QByteArray& path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}
} // namespace

bool PrivateFolder::make(const QString& path)
{
    const QByteArray whole = SystemPath::toBytes(SystemPath::absolute(path, SystemPath::processFolder()));
    if (isFolder(whole))
        return true;
    // Each missing folder from the top down, so none of them is ever open to others.
    for (qsizetype slash = whole.indexOf('/', 1); slash != -1; slash = whole.indexOf('/', slash + 1)) {
        // For /a/b/c the parts are /a and /a/b, and the last folder is made after the loop. The
        // search starts at 1 to pass over the root.
        const QByteArray part = whole.left(slash);
        // EEXIST is no failure: the part was there before, or another process has just made it.
        if (::mkdir(part.constData(), ownerOnly) != 0 && errno != EEXIST)
            return false;
    }
    if (::mkdir(whole.constData(), ownerOnly) != 0 && errno != EEXIST)
        return false;
    if (isFolder(whole))
        return true;
    // Something that is no folder stands in the way.
    errno = ENOTDIR;
    return false;
}

bool PrivateFolder::makeOwn(const QString& path, uid_t user)
{
    if (!make(path))
        return false;
    const QByteArray name = SystemPath::toBytes(SystemPath::absolute(path, SystemPath::processFolder()));
    // A link or another user's folder keeps its mode, and the answer is still true.
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == user &&
        (status.st_mode & 07777) != ownerOnly)
        ::chmod(name.constData(), ownerOnly);
    return true;
}

bool PrivateFolder::prepare(const QString& path, QString* reason, uid_t user)
{
    const auto refused = [reason, &path](const QString& why) {
        if (reason)
            *reason = why.arg(SystemPath::displayed(QDir::toNativeSeparators(path)));
        return false;
    };
    const QByteArray name = SystemPath::toBytes(SystemPath::absolute(path, SystemPath::processFolder()));
    struct stat status {};
    // The system's cause follows in Finnish: a file standing in the way, no permission, a full disk.
    const QString notMade = QStringLiteral("Kansiota %1 ei voitu luoda. ");
    // A link that leads nowhere still passes lstat, so make is not called for it and the link is
    // refused below.
    if (::lstat(name.constData(), &status) != 0 && !make(path))
        return refused(notMade + Failure::ofErrno(errno).text());
    // Read again, since make may just have created the folder and the checks below need its
    // status.
    if (::lstat(name.constData(), &status) != 0)
        return refused(notMade + Failure::ofErrno(errno).text());
    if (S_ISLNK(status.st_mode))
        return refused(QStringLiteral("Kansio %1 on linkki toiseen paikkaan, eikä sitä käytetä."));
    if (!S_ISDIR(status.st_mode))
        return refused(QStringLiteral("%1 ei ole kansio."));
    if (status.st_uid != user)
        return refused(QStringLiteral("Kansio %1 kuuluu toiselle käyttäjälle, eikä sitä käytetä."));
    if ((status.st_mode & 07777) != ownerOnly && ::chmod(name.constData(), ownerOnly) != 0)
        return refused(QStringLiteral("Kansion %1 oikeuksia ei voitu rajata omistajalle."));
    return true;
}

} // namespace mirvano
