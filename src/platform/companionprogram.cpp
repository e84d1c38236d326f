/*
 * Finds an executable by the place of the running program, first in the companion folder and then
 * in the program's own, and words the message for a missing one.
 */
#include "platform/companionprogram.h"

#include <array>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace mirvano {

QByteArray CompanionProgram::find(QByteArrayView name)
{
    std::array<char, PATH_MAX> executable{};
    const ssize_t length = ::readlink("/proc/self/exe", executable.data(), executable.size() - 1);
    if (length <= 0)
        return {};
    QByteArray folder(executable.data(), length);
    // Cuts after the last slash and keeps it: "/opt/a/b" gives "/opt/a/".
    folder.truncate(folder.lastIndexOf('/') + 1);
    const QByteArray file = name.toByteArray();
    for (const QByteArray& candidate : {folder + MIRVANO_COMPANION_FOLDER "/" + file, folder + file}) {
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

bool CompanionProgram::isExecutableFile(const QByteArray& path)
{
    struct stat info = {};
    // A directory can pass access() with X_OK too, so the regular-file test is needed; stat()
    // follows a link to its target.
    return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.constData(), X_OK) == 0;
}

QString CompanionProgram::installedFolder()
{
    return QStringLiteral(MIRVANO_COMPANION_FOLDER);
}

QString CompanionProgram::missingMessage(const QString& what, QByteArrayView name)
{
    return QStringLiteral("%1 %2 ei löydy ohjelman kansiosta eikä kansiosta %3. Asenna ohjelma uudelleen.")
        .arg(what, QString::fromUtf8(name), installedFolder());
}

} // namespace mirvano
