#include "platform/keptfolders.h"

#include "platform/privatefolder.h"

#include <QDir>

namespace mirvano {

namespace {
// An XDG base folder: the variable when it holds an absolute path, else its default under home.
QString baseFolder(const char* variable, const char* underHome)
{
    const QString set = qEnvironmentVariable(variable);
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return QDir::cleanPath(set);
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(underHome);
}
} // namespace

QString KeptFolders::recovery()
{
    QString folder = baseFolder("XDG_STATE_HOME", ".local/state") + QStringLiteral("/Mirvano");
    // What it keeps are parts of card files: for the user alone.
    PrivateFolder::makeOwn(folder);
    return folder;
}

QString KeptFolders::backups()
{
    return baseFolder("XDG_DATA_HOME", ".local/share") + QStringLiteral("/Mirvano/varmuuskopiot");
}

} // namespace mirvano
