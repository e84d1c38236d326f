#pragma once

#include <QImage>
#include <QString>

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
};

} // namespace mirvano
