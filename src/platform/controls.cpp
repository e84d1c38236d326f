/*
 * Builds the window's controls, each in one call: the widget is created under its parent, which
 * then owns and deletes it, gets its object name and caption, and is placed through
 * WidgetGeometry. Labels and links take their size from adjustSize() and are placed by their
 * corner alone; the others are given a width and height.
 */
#include "platform/controls.h"

#include "platform/linkbutton.h"
#include "platform/widgetgeometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace mirvano::Controls {

QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* made = new QLabel(caption, parent);
    made->setObjectName(QString::fromUtf8(name));
    made->adjustSize();
    WidgetGeometry::place(made, left, top);
    return made;
}

LinkButton* link(QWidget* parent, const char* name, const QString& caption, const QFont& font, int left,
                 int top)
{
    auto* made = new LinkButton(caption, parent);
    made->setObjectName(QString::fromUtf8(name));
    made->setFont(font);
    // The measured size depends on the font, so this must follow setFont().
    made->adjustSize();
    WidgetGeometry::place(made, left, top);
    return made;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(QString::fromUtf8(name));
    // Sets the text and the accessible name together, so they match from the start.
    setCaption(made, caption);
    WidgetGeometry::place(made, left, top, width, height);
    return made;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                 int height)
{
    auto* made = new QGroupBox(caption, parent);
    made->setObjectName(QString::fromUtf8(name));
    WidgetGeometry::place(made, left, top, width, height);
    return made;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                     int height)
{
    auto* made = new QRadioButton(caption, parent);
    made->setObjectName(QString::fromUtf8(name));
    made->setAccessibleName(caption);
    WidgetGeometry::place(made, left, top, width, height);
    return made;
}

void setCaption(QPushButton* button, const QString& caption)
{
    button->setText(caption);
    // Works on a copy, as remove() edits in place: "&Avaa" is shown with its mnemonic but
    // announced as "Avaa".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
}

} // namespace mirvano::Controls
