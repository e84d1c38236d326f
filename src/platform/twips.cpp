/*
 * Converts lengths between twips and device pixels, rounding to the nearest whole unit. At 96 DPI
 * a pixel is 15 twips, so 100 twips give 7 pixels.
 */
#include "platform/twips.h"

#include <cmath>

namespace mirvano {

int Twips::toPixels(int twips, qreal logicalDpi)
{
    return static_cast<int>(std::lround(twips * logicalDpi / perInch));
}

int Twips::fromPixels(int pixels, qreal logicalDpi)
{
    return static_cast<int>(std::lround(pixels * perInch / logicalDpi));
}

QRect Twips::toPixels(const QRect& twips, qreal logicalDpi)
{
    // Position and size are rounded separately, so the right edge may land a pixel away from where
    // converting it directly would.
    return QRect(toPixels(twips.x(), logicalDpi), toPixels(twips.y(), logicalDpi),
                 toPixels(twips.width(), logicalDpi), toPixels(twips.height(), logicalDpi));
}

} // namespace mirvano
