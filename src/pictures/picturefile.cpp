#include "pictures/picturefile.h"

#include <QFileInfo>
#include <QImageReader>

namespace mirvano {

namespace {
bool withinLimits(const QSize& size)
{
    return size.isValid() && size.width() <= PictureFile::maxSide && size.height() <= PictureFile::maxSide &&
           qint64(size.width()) * size.height() <= PictureFile::maxPixels;
}
} // namespace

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
