#include "cards/cardfilebackup.h"

#include "cards/copyinprogress.h"
#include "cards/sqlitedatabase.h"
#include "platform/failure.h"
#include "platform/privatefolder.h"
#include "platform/systempath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>

namespace mirvano {

namespace {
// Card files of the same name in different folders keep copies of their own.
QString folderMark(const QString& cardFilePath)
{
    const QByteArray path = QDir::cleanPath(cardFilePath).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(8));
}

const QString unfinished = QStringLiteral(".kesken");
const QString journal = QStringLiteral("-journal");

QString stem(const QString& cardFilePath)
{
    return QFileInfo(cardFilePath).completeBaseName() + QLatin1Char('-') + folderMark(cardFilePath) +
           QLatin1Char('-');
}
std::optional<struct stat> statusOf(const QString& path)
{
    struct stat status {};
    if (::stat(SystemPath::toBytes(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// A half copy and its journal go together; neither is touched while its copy is being written.
void removeUnlessWritten(const QString& halfCopy)
{
    if (CopyInProgress::isHeld(halfCopy))
        return;
    QFile::remove(halfCopy);
    QFile::remove(halfCopy + journal);
}

// Only a real folder of this user's own is cleared; a link is never followed.
bool isOwnFolder(const QString& folder)
{
    struct stat status {};
    return ::lstat(SystemPath::toBytes(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid();
}
} // namespace

QString CardFileBackup::copyName(const QString& cardFilePath, QDate day)
{
    return stem(cardFilePath) + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".crf");
}

QDate CardFileBackup::dayOf(const QString& copyPath)
{
    static const QRegularExpression dated(QStringLiteral("(\\d{4}-\\d{2}-\\d{2})\\.crf$"));
    return QDate::fromString(dated.match(copyPath).captured(1), QStringLiteral("yyyy-MM-dd"));
}

QStringList CardFileBackup::copiesOf(const QString& folder, const QString& cardFilePath)
{
    const QString prefix = stem(cardFilePath);
    // What follows the prefix must be exactly a date and the extension, which keeps out unfinished
    // ".kesken" files.
    static const QRegularExpression dated(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}\\.crf$"));
    QStringList copies;
    // Dates written year first sort as text in time order, so names in reverse give the newest
    // first.
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::Reversed)) {
        if (name.startsWith(prefix) && dated.match(name.mid(prefix.size())).hasMatch())
            copies << QDir(folder).filePath(name);
    }
    return copies;
}

void CardFileBackup::rotate(const QString& folder, const QString& cardFilePath, const BackupBound& bound)
{
    const QStringList copies = copiesOf(folder, cardFilePath);
    const qint64 allowed = QFileInfo(cardFilePath).size() * bound.sizeTimes;
    qint64 kept = 0;
    bool full = false;
    for (qsizetype i = 0; i < copies.size(); ++i) {
        kept += QFileInfo(copies[i]).size();
        // Once past the bound every older copy goes, so the kept ones are the latest in a row.
        full = full || (i > 0 && (i >= bound.copies || kept > allowed));
        if (full)
            QFile::remove(copies[i]);
    }
}

bool CardFileBackup::isUnchanged(const QString& folder, const QString& cardFilePath)
{
    const QStringList copies = copiesOf(folder, cardFilePath);
    if (copies.isEmpty())
        return false;
    const auto card = statusOf(cardFilePath);
    const auto copy = statusOf(copies.front());
    // Each copy carries the time its card file was last changed before the copy began.
    if (!card || !copy || card->st_size != copy->st_size || card->st_mtim.tv_sec != copy->st_mtim.tv_sec ||
        card->st_mtim.tv_nsec != copy->st_mtim.tv_nsec)
        return false;
    // A write-ahead log holds changes the file's own time does not show.
    const auto log = statusOf(cardFilePath + QStringLiteral("-wal"));
    return !log || log->st_size == 0;
}

void CardFileBackup::removeLeftovers(const QString& folder)
{
    if (!isOwnFolder(folder))
        return;
    static const QRegularExpression leftover(
        QStringLiteral("^(.+-[0-9a-f]{8}-\\d{4}-\\d{2}-\\d{2}\\.crf\\.kesken)(-journal)?$"));
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = leftover.match(name);
        if (match.hasMatch())
            removeUnlessWritten(dir.filePath(match.captured(1)));
    }
}

bool CardFileBackup::take(const QString& cardFilePath, const QString& folder, QDate day,
                          const std::function<bool(qint64 done, qint64 total)>& progress, QString* error,
                          int pagesPerStep, const BackupBound& bound)
{
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QString reason;
    if (!PrivateFolder::prepare(folder, &reason))
        return failed(reason);
    // The time the copy carries is taken before it begins: a change while it runs is then seen
    // as a change after it.
    const auto before = statusOf(cardFilePath);
    const auto source = SqliteDatabase::open(cardFilePath, error, SqliteDatabase::Access::ReadOnly);
    if (!before || !source)
        return false;
    const QString target = QDir(folder).filePath(copyName(cardFilePath, day));
    const QString temporary = target + unfinished;
    removeUnlessWritten(temporary);
    const auto marked = CopyInProgress::begin(temporary, cardFilePath, &reason);
    if (!marked)
        return failed(QFile::exists(temporary) ? QStringLiteral("Toinen ikkuna ottaa jo tätä varmuuskopiota.")
                                               : reason);
    const bool copied =
        source->copyTo(temporary, progress, error, pagesPerStep) && marked->setModified(before->st_mtim);
    if (!copied || (QFile::exists(target) && !QFile::remove(target)) || !QFile::rename(temporary, target)) {
        if (copied && error)
            *error = Failure::ofErrno(errno).text();
        QFile::remove(temporary);
        QFile::remove(temporary + journal);
        return false;
    }
    rotate(folder, cardFilePath, bound);
    return true;
}

} // namespace mirvano
