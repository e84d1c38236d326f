#include "pictures/pictureremoval.h"

#include "pictures/picturepath.h"

namespace mirvano {

std::optional<QString> PictureRemoval::fileToOffer(const QString& oldReference)
{
    const QString trimmed = oldReference.trimmed();
    if (!trimmed.startsWith(QLatin1String("kuvat")))
        return std::nullopt;
    const QString path = PicturePath::resolveExact(trimmed);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QString PictureRemoval::question(const QString& oldReference)
{
    return QStringLiteral("Poistetaanko tiedosto: \n%1\nMirvano -ohjelman kuvat kansiosta?")
        .arg(oldReference);
}

} // namespace mirvano
