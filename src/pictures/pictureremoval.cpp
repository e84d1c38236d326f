#include "pictures/pictureremoval.h"

#include "pictures/picturepath.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace mirvano {

namespace {
bool isWithin(const QString& path, const QString& folder)
{
    return path.startsWith(folder + QLatin1Char('/')) && path.size() > folder.size() + 1;
}

// Both tests: the written path stays under the folder, and so does the folder that really holds
// the file, so that "kuvatx\..\kort.dat" and a link to a folder elsewhere are both refused.
bool liesInPictureFolder(const QString& path)
{
    const QString folder = QDir::cleanPath(ProgramFolder::pictureFolder());
    if (!isWithin(QDir::cleanPath(path), folder))
        return false;
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString realParent = QFileInfo(QFileInfo(path).path()).canonicalFilePath();
    // A file whose folder does not exist is not there to delete.
    if (realFolder.isEmpty() || realParent.isEmpty())
        return false;
    return realParent == realFolder || isWithin(realParent, realFolder);
}
} // namespace

PictureRemoval::Offer PictureRemoval::offer(const QString& oldReference)
{
    const QString trimmed = oldReference.trimmed();
    if (!trimmed.startsWith(QLatin1String("kuvat")))
        return {};
    const QString path = PicturePath::resolveExact(trimmed);
    if (path.isEmpty() || !liesInPictureFolder(path))
        return {Offer::Kind::Refuse, QString()};
    return {Offer::Kind::Ask, path};
}

QString PictureRemoval::question(const QString& oldReference)
{
    return QStringLiteral("Poistetaanko tiedosto: \n%1\nMirvano -ohjelman kuvat kansiosta?")
        .arg(oldReference);
}

QString PictureRemoval::refusal(const QString& oldReference)
{
    return QStringLiteral("Tiedosto:\n%1\nei ole Mirvano -ohjelman kuvat kansiossa, joten sitä ei poisteta.\n"
                          "Kuva poistettiin vain kortista.")
        .arg(oldReference.trimmed());
}

} // namespace mirvano
