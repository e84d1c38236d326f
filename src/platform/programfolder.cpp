#include "platform/programfolder.h"

#include "platform/paths.h"
#include "platform/privatefolder.h"
#include "platform/systempath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace mirvano {

namespace {
// A static inside a function exists from its first use, so the override can be set or read at any
// point of start-up.
QString& overridden()
{
    static QString folder;
    return folder;
}

QString& overriddenShipped()
{
    static QString folder;
    return folder;
}

const QString emptyCardFileName = QStringLiteral("kort.dat");

// The executable's folder when it holds kort.dat, else an empty text.
QString executableFolderWithFiles()
{
    // applicationDirPath() needs the application object. Until that exists the executable's folder
    // does not count, so path() may answer differently before and after.
    if (!QCoreApplication::instance())
        return QString();
    QString folder = QCoreApplication::applicationDirPath();
    return QFileInfo::exists(Paths::join(folder, emptyCardFileName)) ? folder : QString();
}

void copyIfMissing(const QString& from, const QString& to)
{
    // A file already in place is left as it is, so the user's changes to it survive later calls.
    if (!QFileInfo::exists(to) && QFileInfo::exists(from)) {
        QFile::copy(from, to);
        // QFile::copy carries the source's permissions over, and a shipped file may be read-only;
        // the owner must be able to write the copy.
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}
} // namespace

QString ProgramFolder::path()
{
    // An overriding folder is returned as given, neither created nor filled.
    if (!overridden().isEmpty())
        return overridden();
    return resolve();
}

void ProgramFolder::setPath(const QString& folder)
{
    overridden() = folder;
}

QString ProgramFolder::shippedFolder()
{
    if (!overriddenShipped().isEmpty())
        return overriddenShipped();
    const QString executable = executableFolderWithFiles();
    return executable.isEmpty() ? QStringLiteral(MIRVANO_INSTALL_DATADIR) : executable;
}

void ProgramFolder::setShippedFolder(const QString& folder)
{
    overriddenShipped() = folder;
}

QString ProgramFolder::file(const QString& name)
{
    return Paths::join(path(), name);
}

QString ProgramFolder::resolve()
{
    const QString home = qEnvironmentVariable("MIRVANO_HOME");
    if (!home.isEmpty()) {
        // A folder the user named is theirs to open to others; one the program makes is private.
        // A relative one names a folder where the program was started, whatever the working folder.
        const QString folder = SystemPath::absolute(home, SystemPath::processFolder());
        PrivateFolder::make(folder);
        return provided(folder);
    }
    // Never the executable's folder, even beside a built kort.dat: a build tree is deleted and
    // rebuilt, and the user's pictures must outlive it.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = Paths::join(data, QStringLiteral("Mirvano"));
    PrivateFolder::makeOwn(folder);
    return provided(folder);
}

QString ProgramFolder::provided(const QString& folder)
{
    // A folder that cannot be made or filled is still the program folder: what is missing from
    // it is reported where it is needed.
    const QString shipped = shippedFolder();
    for (const QString& name : {emptyCardFileName, QStringLiteral("mallit.mdb")})
        copyIfMissing(Paths::join(shipped, name), Paths::join(folder, name));
    return folder;
}

} // namespace mirvano
