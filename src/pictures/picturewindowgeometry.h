#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace mirvano {

// The picture window's size and place rules, in twips (sizes) and in any one unit (places).
class PictureWindowGeometry final {
public:
    enum class Place { Centre, TopRight, TopLeft };

    // A card without a picture: no room for one.
    static constexpr QSize emptySize{3000, 650};
    // The picture box lies at 0,15 under the menu.
    static constexpr int pictureTop = 15;

    // Opened with the "Kuva" button: the picture box and 100 x 690 around it.
    static QSize openedSize(QSize pictureTwips);
    // A picture put in while browsing: the picture box and 650 for the menu.
    static QSize refreshedSize(QSize pictureTwips);
    // The window's top-left corner for a place on a screen of the given size.
    static QPoint place(Place place, QSize screen, QSize window);
    // The keys of the menu "Ikkuna": the small letters k, o and v only.
    static std::optional<Place> placeForKey(const QString& text);
};

} // namespace mirvano
