/*
 * Builds an export under temporary names and renames it into place at the end. create opens the
 * temporary file, bytes go in through device(), picturesFolder makes a folder on demand, and
 * commit flushes, closes and renames. A non-empty m_temporary or m_temporaryPictures means this
 * object still has that item to remove. discard clears them after removal and commit after a
 * successful rename, so destruction without a commit cleans up.
 */
#include "exchange/exportfile.h"

#include "exchange/exportdevice.h"
#include "jet/newcardfile.h"
#include "platform/failure.h"
#include "platform/privatefile.h"
#include "platform/systempath.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace mirvano {

namespace {
constexpr int nameAttempts = 16;

QByteArray bytesOf(const QString& path)
{
    return SystemPath::toBytes(path);
}

bool exists(const QString& path)
{
    // lstat looks at the link itself, so a link whose destination is gone still counts as a taken
    // name.
    struct stat status {};
    return ::lstat(bytesOf(path).constData(), &status) == 0;
}

// A hidden name beside path that nothing has: ".name.3f2a9c.kesken".
QString besideName(const QString& path, const char* ending)
{
    const QFileInfo info(path);
    // Gives up after 16 taken names and returns an empty string, which callers must check for.
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        QString name = QStringLiteral("%1/.%2.%3.%4")
                           .arg(info.path(), info.fileName())
                           .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'))
                           .arg(QLatin1String(ending));
        if (!exists(name))
            return name;
    }
    return QString();
}

QString picturesFolderOf(const QString& target)
{
    return QFileInfo(target).path() + QLatin1Char('/') + ExportFile::picturesFolderName(target);
}

QString cause(int error)
{
    return Failure::ofErrno(error).text();
}

// A folder whoever may read the card file may read, and no one else.
mode_t folderMode(const QString& cardFile)
{
    struct stat original {};
    if (::stat(bytesOf(cardFile).constData(), &original) != 0)
        return S_IRWXU;
    // A card file of mode 0640 gives 0750: a folder needs the execute bit to be entered, and write
    // permission is not passed on. When the card file cannot be examined, only the owner gets in.
    // The process's umask can still take bits away in mkdir.
    mode_t mode = S_IRWXU;
    if (original.st_mode & S_IRGRP)
        mode |= S_IRGRP | S_IXGRP;
    if (original.st_mode & S_IROTH)
        mode |= S_IROTH | S_IXOTH;
    return mode;
}

void removeFolder(const QString& path)
{
    struct stat status {};
    if (::lstat(bytesOf(path).constData(), &status) != 0)
        return;
    // A link is removed, never what it points to.
    if (S_ISDIR(status.st_mode))
        QDir(path).removeRecursively();
    else
        ::unlink(bytesOf(path).constData());
}

bool renameTo(const QString& from, const QString& to)
{
    return std::rename(bytesOf(from).constData(), bytesOf(to).constData()) == 0;
}
} // namespace

ExportFile::ExportFile(QString target, QString temporary, QString cardFile,
                       std::unique_ptr<ExportDevice> device)
    : m_target(std::move(target)), m_temporary(std::move(temporary)), m_cardFile(std::move(cardFile)),
      m_device(std::move(device))
{}

ExportFile::~ExportFile()
{
    discard();
}

std::unique_ptr<ExportFile> ExportFile::create(const QString& target, const QString& cardFile,
                                               QString* reason)
{
    // The temporary name is in the target's own folder because a rename cannot move a file to
    // another file system.
    const QString temporary = besideName(target, "kesken");
    if (temporary.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("Väliaikaiselle tiedostolle ei löytynyt vapaata nimeä.");
        return nullptr;
    }
    const int fd = PrivateFile::openNew(temporary, cardFile, reason);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<ExportFile>(
        new ExportFile(target, temporary, cardFile, std::make_unique<ExportDevice>(fd)));
}

QString ExportFile::picturesFolderName(const QString& target)
{
    // Only the last ending is dropped: "kortit.vanhat.html" gives "kortit.vanhat_kuvat", and
    // "kortit.html" and "kortit.odt" both give "kortit_kuvat".
    return QFileInfo(target).completeBaseName() + QStringLiteral("_kuvat");
}

bool ExportFile::targetTaken(const QString& target, bool withPictures)
{
    return exists(target) || (withPictures && exists(picturesFolderOf(target)));
}

std::optional<QString> ExportFile::picturesFolder(QString* reason)
{
    // Later calls return the folder made by the first, so all pictures of one export end up
    // together.
    if (!m_temporaryPictures.isEmpty())
        return m_temporaryPictures;
    const QString folder = besideName(picturesFolderOf(m_target), "kesken");
    if (folder.isEmpty() || ::mkdir(bytesOf(folder).constData(), folderMode(m_cardFile)) != 0) {
        // When no free name was found, no system call has failed, so EEXIST is given as the cause
        // instead of errno.
        if (reason)
            *reason =
                QStringLiteral("Kuvien kansiota ei voitu luoda. ") + cause(folder.isEmpty() ? EEXIST : errno);
        return std::nullopt;
    }
    m_temporaryPictures = folder;
    return folder;
}

// On success oldFolder names the previous folder, now moved aside, or stays empty when there was
// none; the caller must delete it or move it back. On failure it is empty.
bool ExportFile::placePictures(bool replace, QString& oldFolder, QString* reason)
{
    // An export that asked for no pictures' folder leaves an existing one alone, even when replace
    // is set.
    if (m_temporaryPictures.isEmpty())
        return true;
    const QString folder = picturesFolderOf(m_target);
    if (exists(folder)) {
        if (!replace) {
            if (reason)
                *reason = QStringLiteral("Kansio %1 on jo olemassa, eikä sitä korvata.").arg(folder);
            return false;
        }
        // A rename cannot replace a folder that has files in it, so the old one is moved aside
        // first. It is deleted only after the export file has its final name.
        oldFolder = besideName(folder, "vanha");
        if (oldFolder.isEmpty() || !renameTo(folder, oldFolder)) {
            if (reason)
                *reason = QStringLiteral("Vanhaa kuvien kansiota ei voitu korvata. ") + cause(errno);
            oldFolder.clear();
            return false;
        }
    }
    if (!NewCardFile::renameWithoutReplacing(m_temporaryPictures, folder)) {
        // Saved now, because the rename that puts the old folder back can overwrite errno.
        const int error = errno;
        if (!oldFolder.isEmpty())
            renameTo(oldFolder, folder);
        oldFolder.clear();
        if (reason)
            *reason = QStringLiteral("Kuvien kansiota ei voitu nimetä. ") + cause(error);
        return false;
    }
    return true;
}

bool ExportFile::commit(bool replace, QString* reason)
{
    const bool written = m_device->flushToDisk();
    // closeFile stands first in the condition so that it runs even when the flush failed. error()
    // still gives the flush's cause then, as closing does not replace an earlier error.
    if (!m_device->closeFile() || !written) {
        if (reason)
            *reason = QStringLiteral("Tiedostoa ei voitu kirjoittaa kokonaan. ") + cause(m_device->error());
        discard();
        return false;
    }
    QString oldFolder;
    // The pictures are placed before the file, so a file that appears under its final name already
    // has the folder it links to.
    if (!placePictures(replace, oldFolder, reason)) {
        discard();
        return false;
    }
    const bool renamed = replace ? renameTo(m_temporary, m_target)
                                 : NewCardFile::renameWithoutReplacing(m_temporary, m_target);
    if (!renamed) {
        const int error = errno;
        if (!m_temporaryPictures.isEmpty()) {
            // The new pictures go back to be removed, the old ones return.
            const QString folder = picturesFolderOf(m_target);
            renameTo(folder, m_temporaryPictures);
            if (!oldFolder.isEmpty())
                renameTo(oldFolder, folder);
        }
        if (reason)
            *reason = exists(m_target) && !replace
                          ? QStringLiteral("Tiedosto on jo olemassa, eikä sitä korvata: %1").arg(m_target)
                          : QStringLiteral("Tiedostoa ei voitu nimetä. ") + cause(error);
        discard();
        return false;
    }
    // With the names cleared, the destructor's discard finds nothing to remove and leaves the
    // finished export in place.
    m_temporary.clear();
    m_temporaryPictures.clear();
    if (!oldFolder.isEmpty())
        removeFolder(oldFolder);
    return true;
}

// May run twice, from a failed commit and again from the destructor; the cleared names make the
// second call do nothing.
void ExportFile::discard()
{
    if (!m_temporary.isEmpty()) {
        m_device->closeFile();
        ::unlink(bytesOf(m_temporary).constData());
        m_temporary.clear();
    }
    if (!m_temporaryPictures.isEmpty()) {
        removeFolder(m_temporaryPictures);
        m_temporaryPictures.clear();
    }
}

} // namespace mirvano
