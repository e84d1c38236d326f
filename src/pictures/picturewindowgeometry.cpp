/*
 * Plain arithmetic for the picture window, with no state and no widgets. Sizes add fixed margins
 * to the picture box, and places are corners relative to the screen's own origin, which the caller
 * adds.
 */
#include "pictures/picturewindowgeometry.h"

namespace mirvano {

QSize PictureWindowGeometry::openedSize(QSize pictureTwips)
{
    // A 3000 x 2000 picture opens a window of 3100 x 2690.
    return {pictureTwips.width() + 100, pictureTwips.height() + 690};
}

QSize PictureWindowGeometry::refreshedSize(QSize pictureTwips)
{
    return {pictureTwips.width(), pictureTwips.height() + 650};
}

QPoint PictureWindowGeometry::place(Place place, QSize screen, QSize window)
{
    switch (place) {
    case Place::Centre:
        // An 800 wide window on a 1920 wide screen starts at 560; one wider than the screen gets a
        // negative left edge.
        return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
    case Place::TopRight:
        return {screen.width() - window.width(), 0};
    case Place::TopLeft:
        break;
    }
    return {0, 0};
}

std::optional<PictureWindowGeometry::Place> PictureWindowGeometry::placeForKey(const QString& text)
{
    if (text == QLatin1String("k"))
        return Place::Centre;
    if (text == QLatin1String("o"))
        return Place::TopRight;
    if (text == QLatin1String("v"))
        return Place::TopLeft;
    return std::nullopt;
}

} // namespace mirvano
