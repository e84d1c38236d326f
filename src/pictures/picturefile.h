#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace mirvano {

// Reads a card's picture for the card, the preview and the picture window. What is not a
// regular file, not a picture, damaged or too big to show gives a null image, never a crash
// or an allocation of the size a damaged header claims.
class PictureFile final {
public:
    // Limits of a picture worth showing: far beyond a card's picture, far below memory trouble.
    static constexpr int maxSide = 16384;
    static constexpr qint64 maxPixels = 40'000'000;
    static constexpr qint64 maxFileBytes = 256LL * 1024 * 1024;

    static QImage load(const QString& path);
    // The file-name patterns of the formats a picture is chosen from: BMP, PNG, JPEG and GIF.
    static QStringList offeredPatterns();
    // The file name ends as one of those, in any capitals.
    static bool isOffered(const QString& fileName);
};

} // namespace mirvano
