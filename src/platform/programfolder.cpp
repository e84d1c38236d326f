#include "platform/programfolder.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace mirvano {

namespace {
QString& overridden()
{
    static QString folder;
    return folder;
}

void copyIfMissing(const QString& from, const QString& to)
{
    if (!QFileInfo::exists(to) && QFileInfo::exists(from)) {
        QFile::copy(from, to);
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}
} // namespace

QString ProgramFolder::path()
{
    if (!overridden().isEmpty())
        return overridden();
    return resolve();
}

void ProgramFolder::setPath(const QString& folder)
{
    overridden() = folder;
}

QString ProgramFolder::file(const QString& name)
{
    return Paths::join(path(), name);
}

QString ProgramFolder::resolve()
{
    const QString home = qEnvironmentVariable("MIRVANO_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    if (QCoreApplication::instance()) {
        QString exeDir = QCoreApplication::applicationDirPath();
        if (QFileInfo::exists(Paths::join(exeDir, QStringLiteral("kort.dat"))))
            return exeDir;
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QString folder = Paths::join(data, QStringLiteral("Mirvano"));
    QDir().mkpath(folder);
    const QString installed = QStringLiteral(MIRVANO_INSTALL_DATADIR);
    for (const char* name : {"kort.dat", "mallit.mdb"})
        copyIfMissing(Paths::join(installed, QLatin1String(name)), Paths::join(folder, QLatin1String(name)));
    return folder;
}

} // namespace mirvano
