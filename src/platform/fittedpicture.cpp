/*
 * Draws a label's pixmap scaled to the box at each paint, leaving the stored pixmap untouched, so
 * repeated resizing costs no quality. Without a pixmap the label paints itself.
 */
#include "platform/fittedpicture.h"

#include <QPainter>
#include <QStyle>

namespace mirvano {

FittedPicture::FittedPicture(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

QRect FittedPicture::pictureRect() const
{
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return {};
    const QRect box = contentsRect();
    // A 400 x 200 picture in a 100 x 100 box becomes 100 x 50, drawn 25 below the top.
    const QSize fitted = shown.size().scaled(box.size(), Qt::KeepAspectRatio);
    return QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, fitted, box);
}

void FittedPicture::paintEvent(QPaintEvent* event)
{
    const QPixmap shown = pixmap();
    if (shown.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(pictureRect(), shown);
}

} // namespace mirvano
