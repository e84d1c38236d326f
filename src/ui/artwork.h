#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace mirvano {

// The program's own pictures: SVG files compiled in as resources (data/icons), drawn at the
// size asked for, so they stay sharp at any DPI without an image-format plugin.
class Artwork final {
public:
    // name: the file under data/icons without ".svg", for example "toolbar/uusi". A null
    // pixmap when there is no such picture.
    static QPixmap picture(const QString& name, const QSize& size);
    // The program's icon at the usual icon sizes, for every window and the desktop.
    static QIcon applicationIcon();
};

} // namespace mirvano
