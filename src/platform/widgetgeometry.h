#pragma once

#include <QRect>

class QWidget;

namespace mirvano {

// Design geometry in twips applied to widgets at their logical DPI.
class WidgetGeometry final {
public:
    // A negative width or height keeps the widget's own.
    static void place(QWidget* widget, int left, int top, int width = -1, int height = -1);
    static void setLeft(QWidget* widget, int left);
    static void setTop(QWidget* widget, int top);
    static void setWidth(QWidget* widget, int width);
    static void setHeight(QWidget* widget, int height);
    static QRect twipsOf(const QWidget* widget);
    // Moves a window, at its laid-out size, to the middle of its screen.
    static void centreOnScreen(QWidget* window);
};

} // namespace mirvano
