#include "pictures/picturepath.h"

#include "platform/paths.h"
#include "platform/programfolder.h"

namespace mirvano {

namespace {
QString resolveWith(const QString& reference, bool inPictureFolder)
{
    const QString local = Paths::toLocal(reference);
    return inPictureFolder ? Paths::join(ProgramFolder::path(), local) : local;
}
} // namespace

bool PicturePath::isNone(const QString& reference)
{
    const QString trimmed = reference.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("-");
}

QString PicturePath::resolve(const QString& reference)
{
    return resolveWith(reference, reference.toLower().startsWith(QLatin1String("kuvat")));
}

QString PicturePath::resolveExact(const QString& reference)
{
    return resolveWith(reference, reference.startsWith(QLatin1String("kuvat")));
}

} // namespace mirvano
