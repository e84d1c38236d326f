/*
 * Places widgets by twips, converting to and from the pixels Qt works in. The single-edge setters
 * read the present geometry with twipsOf(), replace one value and pass the rest back through
 * place().
 */
#include "platform/widgetgeometry.h"

#include "platform/twips.h"

#include <QScreen>
#include <QWidget>

namespace mirvano {

void WidgetGeometry::place(QWidget* widget, int left, int top, int width, int height)
{
    // The horizontal DPI serves both axes here and in twipsOf(), which keeps the two conversions
    // inverse to each other.
    const qreal dpi = widget->logicalDpiX();
    const QRect current = widget->geometry();
    widget->setGeometry(Twips::toPixels(left, dpi), Twips::toPixels(top, dpi),
                        width < 0 ? current.width() : Twips::toPixels(width, dpi),
                        height < 0 ? current.height() : Twips::toPixels(height, dpi));
}

QRect WidgetGeometry::twipsOf(const QWidget* widget)
{
    const qreal dpi = widget->logicalDpiX();
    const QRect g = widget->geometry();
    return QRect(Twips::fromPixels(g.x(), dpi), Twips::fromPixels(g.y(), dpi),
                 Twips::fromPixels(g.width(), dpi), Twips::fromPixels(g.height(), dpi));
}

void WidgetGeometry::setLeft(QWidget* widget, int left)
{
    // The trip through twips does not shift the other edge: at 96 DPI a top of 7 pixels reads as
    // 105 twips and converts back to 7.
    const QRect t = twipsOf(widget);
    place(widget, left, t.y());
}

void WidgetGeometry::setTop(QWidget* widget, int top)
{
    const QRect t = twipsOf(widget);
    place(widget, t.x(), top);
}

void WidgetGeometry::setWidth(QWidget* widget, int width)
{
    const QRect t = twipsOf(widget);
    place(widget, t.x(), t.y(), width);
}

void WidgetGeometry::setHeight(QWidget* widget, int height)
{
    const QRect t = twipsOf(widget);
    // The width is passed as -1, so its pixels are kept without conversion.
    place(widget, t.x(), t.y(), -1, height);
}

void WidgetGeometry::centreOnScreen(QWidget* window)
{
    // Must come first: the centring below uses the size this gives the window.
    window->adjustSize();
    if (const QScreen* shown = window->screen())
        window->move(shown->availableGeometry().center() - window->rect().center());
}

} // namespace mirvano
