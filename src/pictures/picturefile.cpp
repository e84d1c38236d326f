#include "pictures/picturefile.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace mirvano {

namespace {
bool withinLimits(const QSize& size)
{
    return size.isValid() && size.width() <= PictureFile::maxSide && size.height() <= PictureFile::maxSide &&
           qint64(size.width()) * size.height() <= PictureFile::maxPixels;
}
} // namespace

QStringList PictureFile::offeredPatterns()
{
    return {QStringLiteral("*.bmp"), QStringLiteral("*.png"), QStringLiteral("*.jpg"),
            QStringLiteral("*.jpeg"), QStringLiteral("*.gif")};
}

bool PictureFile::isOffered(const QString& fileName)
{
    const QStringList patterns = offeredPatterns();
    return std::any_of(patterns.begin(), patterns.end(), [&fileName](const QString& pattern) {
        // "*.png" ends so.
        return fileName.endsWith(QStringView(pattern).mid(1), Qt::CaseInsensitive);
    });
}

QImage PictureFile::load(const QString& path)
{
    const QFileInfo info(path);
    // A device or a pipe could block or never end; only regular files are read.
    if (path.isEmpty() || !info.isFile() || info.size() > maxFileBytes)
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Four bytes a pixel at most: the reader refuses to allocate more than the limits allow.
    reader.setAllocationLimit(int(maxPixels * 4 / (1024LL * 1024)) + 1);
    if (!withinLimits(reader.size()))
        return {};
    QImage image = reader.read();
    if (image.isNull() || !withinLimits(image.size()))
        return {};
    return image;
}

} // namespace mirvano
