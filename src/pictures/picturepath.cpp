/*
 * Turns a card's stored picture reference into a file path. Both resolvers convert it with
 * Paths::toLocal and differ in whether capitals count in the opening "kuvat"; a match goes on to
 * underProgramFolder, which answers with an empty path when the reference leaves its folder. Other
 * references are only converted, and namesFile tests separately that a file exists.
 */
#include "pictures/picturepath.h"

#include "platform/paths.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace mirvano {

namespace {
const QString pictureFolderName = QStringLiteral("kuvat");

// A reference under the program folder, kept inside the folder it names: the picture folder
// when it begins with "kuvat/" (in any capitals), else the program folder itself.
QString underProgramFolder(const QString& local)
{
    const QString programFolder = QDir::cleanPath(ProgramFolder::path());
    QString relative = local;
    QString container = programFolder;
    if (relative.startsWith(pictureFolderName + QLatin1Char('/'), Qt::CaseInsensitive)) {
        // Written in the folder's own small letters, "KUVAT/talo.bmp" passes the case-sensitive
        // prefix test below and is found where file names are case-sensitive.
        relative.replace(0, pictureFolderName.size(), pictureFolderName);
        container = Paths::join(programFolder, pictureFolderName);
    }
    // Cleaning folds ".." before the comparison: "kuvat/../x.bmp" loses its "kuvat" and fails the
    // prefix test.
    const QString resolved = QDir::cleanPath(Paths::join(programFolder, relative));
    // The closing slash keeps a sibling such as "kuvatx" from matching "kuvat".
    const QString prefix = container.endsWith(QLatin1Char('/')) ? container : container + QLatin1Char('/');
    return resolved.startsWith(prefix) && resolved.size() > prefix.size() ? resolved : QString();
}

QString resolveWith(const QString& reference, bool inProgramFolder)
{
    const QString local = Paths::toLocal(reference);
    return inProgramFolder ? underProgramFolder(local) : local;
}
} // namespace

bool PicturePath::isNone(const QString& reference)
{
    const QString trimmed = reference.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("-");
}

QString PicturePath::resolve(const QString& reference)
{
    return resolveWith(reference, reference.startsWith(pictureFolderName, Qt::CaseInsensitive));
}

QString PicturePath::resolveExact(const QString& reference)
{
    return resolveWith(reference, reference.startsWith(pictureFolderName));
}

QString PicturePath::inPictureFolder(const QString& name)
{
    return pictureFolderName + QLatin1Char('\\') + name;
}

bool PicturePath::namesFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace mirvano
