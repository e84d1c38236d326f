/*
 * Draws the four pictures of a toolbar image from one piece of artwork. derive() fits the artwork
 * to the button, compose() centres it on a transparent square with or without a bevel, and
 * greyed() fades the finished flat picture.
 */
#include "ui/toolbarpictures.h"

#include <QPainter>

namespace mirvano {

namespace {
enum class Bevel { None, Raised, Sunken };

// The margin comes from the width and serves both directions, so the artwork is taken to be
// square. With a side of 32 and artwork of 24 it is 4, and a shift of 1 puts the artwork at 5, 5.
QPixmap compose(const QPixmap& artwork, int side, Bevel bevel, int shift)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int margin = (side - artwork.width()) / 2;
    painter.drawPixmap(margin + shift, margin + shift, artwork);
    if (bevel == Bevel::None)
        return picture;
    const QColor light = bevel == Bevel::Raised ? Qt::white : QColor(0x80, 0x80, 0x80);
    const QColor dark = bevel == Bevel::Raised ? QColor(0x80, 0x80, 0x80) : Qt::white;
    const int last = side - 1;
    painter.setPen(light);
    painter.drawLine(0, 0, last, 0);
    painter.drawLine(0, 0, 0, last);
    // Drawn second, so the dark lines take the two corners they share with the light ones.
    painter.setPen(dark);
    painter.drawLine(0, last, last, last);
    painter.drawLine(last, 0, last, last);
    return picture;
}

// Grey, and lighter, so that it reads as out of use next to the coloured ones.
QPixmap greyed(const QPixmap& picture)
{
    // This format keeps colour and alpha independent, so each can be changed alone below.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Maps 0 to 255 onto 128 to 255: black becomes 128 and white stays 255. Alpha is
            // halved, so clear pixels stay clear.
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(image);
}
} // namespace

ToolbarPictures ToolbarPictures::derive(const QPixmap& artwork, int side)
{
    // Artwork is only ever shrunk. Smaller artwork keeps its size and gets a wider margin.
    const QPixmap art =
        artwork.width() > side * 3 / 4
            ? artwork.scaled(side * 3 / 4, side * 3 / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : artwork;
    ToolbarPictures pictures;
    pictures.normal = compose(art, side, Bevel::None, 0);
    pictures.raised = compose(art, side, Bevel::Raised, 0);
    pictures.pressed = compose(art, side, Bevel::Sunken, 1);
    pictures.disabled = greyed(pictures.normal);
    return pictures;
}

} // namespace mirvano
