#pragma once

#include <QRect>

namespace mirvano {

// Design geometry is kept in twips (1/1440 inch) and converted at the logical DPI.
class Twips final {
public:
    static constexpr int perInch = 1440;
    static int toPixels(int twips, qreal logicalDpi = 96.0);
    static int fromPixels(int pixels, qreal logicalDpi = 96.0);
    static QRect toPixels(const QRect& twips, qreal logicalDpi = 96.0);
};

} // namespace mirvano
