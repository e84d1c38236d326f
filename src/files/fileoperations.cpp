/*
 * Copies, moves, deletes and renames single files, and reports each result as an Outcome for the
 * caller to act on. Each operation makes its refusals before it touches the disk, so the order of
 * the checks also decides which Outcome is given when several would apply. A move is a copy
 * followed by a delete, and both rest on copyComplete for the bytes. The only state is the path of
 * the open card file, which every operation compares with the paths it would change.
 */
#include "files/fileoperations.h"

#include "files/filenamerules.h"
#include "platform/fileidentity.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mirvano {

namespace {
// Copies through a temporary file beside the target, renamed over it only when every byte
// arrived: a failed copy leaves a file of the same name at the destination as it was.
bool copyComplete(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 chunk = 1 << 16;
    qint64 copied = 0;
    // Chunks keep the memory used small however large the file is: 150000 bytes are normally read
    // as 65536, 65536 and 18928.
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError)
            break;
        if (out.write(bytes) != bytes.size())
            break;
        copied += bytes.size();
    }
    // Either break above leaves copied short of the source's size, so this one test catches a read
    // error and a short write alike. An empty source gives 0 against 0 and goes on to make an
    // empty target.
    if (copied != in.size()) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    // The bytes carry no permissions with them, so these are set once the commit has put the new
    // file at target. The result is not looked at: a refused change does not fail the copy.
    QFile::setPermissions(target, in.permissions());
    return QFileInfo(target).size() == QFileInfo(source).size();
}
} // namespace

bool FileOperations::isOpenCardFile(const QString& path) const
{
    return FileIdentity::same(path, m_openCardFile);
}

FileOperations::Outcome FileOperations::copy(const QString& source, const QString& folder) const
{
    if (!QFileInfo(source).isFile())
        return Outcome::SourceMissing;
    const QString target = Paths::join(folder, QFileInfo(source).fileName());
    // This comes before the open card file is considered, so copying that file into its own folder
    // gives SameFile. Copying it to another folder is allowed, since only the target is guarded
    // below.
    if (FileIdentity::same(source, target))
        return Outcome::SameFile;
    if (isOpenCardFile(target))
        return Outcome::OpenCardFile;
    return copyComplete(source, target) ? Outcome::Done : Outcome::CopyFailed;
}

FileOperations::Outcome FileOperations::move(const QString& source, const QString& folder) const
{
    if (isOpenCardFile(source))
        return Outcome::OpenCardFile;
    // copy guards the target but not the source, hence the check above. SameFile also returns
    // here, before the delete, so a move into the file's own folder cannot remove the only copy.
    const Outcome copied = copy(source, folder);
    if (copied != Outcome::Done)
        return copied;
    return QFile::remove(source) ? Outcome::Done : Outcome::SourceKept;
}

FileOperations::Outcome FileOperations::remove(const QString& path) const
{
    if (isOpenCardFile(path))
        return Outcome::OpenCardFile;
    if (!QFileInfo::exists(path))
        return Outcome::SourceMissing;
    return QFile::remove(path) ? Outcome::Done : Outcome::DeleteFailed;
}

FileOperations::Outcome FileOperations::rename(const QString& path, const QString& newName) const
{
    if (!FileNameRules::isAcceptableNewName(newName))
        return Outcome::NameRefused;
    if (isOpenCardFile(path))
        return Outcome::OpenCardFile;
    const QFileInfo file(path);
    if (!file.exists())
        return Outcome::SourceMissing;
    const QString target = Paths::join(file.path(), newName);
    // An unchanged name is a success with nothing to do. Tested after the check below, the file
    // would be found in its own way and give NameTaken.
    if (QDir::cleanPath(target) == QDir::cleanPath(path))
        return Outcome::Done;
    if (QFileInfo::exists(target))
        return Outcome::NameTaken;
    // QFile::rename never replaces an existing file.
    return QFile::rename(path, target) ? Outcome::Done : Outcome::RenameFailed;
}

QString FileOperations::message(Kind kind, Outcome outcome, const QString& path)
{
    const QString verb = kind == Kind::Copy     ? QStringLiteral("kopioida")
                         : kind == Kind::Move   ? QStringLiteral("siirtää")
                         : kind == Kind::Delete ? QStringLiteral("poistaa")
                                                : QStringLiteral("nimetä uudelleen");
    switch (outcome) {
    case Outcome::Done:
        break;
    case Outcome::SameFile:
        // Giving both values in one arg call fills the places in a single pass, so a path that
        // itself contains "%1" is left as it is.
        return QStringLiteral("Tiedostoa ei voi %1 itsensä päälle. Valitse toinen kansio.\n%2")
            .arg(verb, path);
    case Outcome::SourceMissing:
        return QStringLiteral("Tiedostoa ei löytynyt:\n%1").arg(path);
    case Outcome::OpenCardFile:
        return kind == Kind::Copy
                   ? QStringLiteral("Kortisto on avoinna pääikkunassa, eikä sen päälle voi kopioida:\n%1")
                         .arg(path)
                   : QStringLiteral("Kortisto on avoinna pääikkunassa, eikä sitä voi %1:\n%2")
                         .arg(verb, path);
    case Outcome::CopyFailed:
        return QStringLiteral(
                   "Tiedoston kopioiminen epäonnistui, eikä tiedostoa ole muutettu:\n%1\n\nKohdekansio "
                   "voi olla kirjoitussuojattu, tai levy voi olla täynnä.")
            .arg(path);
    case Outcome::SourceKept:
        return QStringLiteral("Tiedosto kopioitiin, mutta alkuperäistä ei voitu poistaa:\n%1").arg(path);
    case Outcome::DeleteFailed:
        return QStringLiteral(
            "Tiedoston poistaminen epäonnistui. Tiedosto on joko avoinna tai kirjoitussuojattu");
    case Outcome::NameRefused:
        return Paths::refusedNameMessage(path);
    case Outcome::NameTaken:
        return QStringLiteral(
                   "Tiedosto %1 on jo olemassa. Olemassa olevaa tiedostoa ei korvata; anna toinen nimi.")
            .arg(path);
    case Outcome::RenameFailed:
        return QStringLiteral("Tiedoston nimeäminen uudelleen epäonnistui:\n%1\n\nKansio voi olla "
                              "kirjoitussuojattu.")
            .arg(path);
    }
    return QString();
}

} // namespace mirvano
