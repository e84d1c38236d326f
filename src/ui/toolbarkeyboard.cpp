/*
 * Takes the keys of the toolbar's images through an event filter and turns them into moves of the
 * focus. A move picks an index with usableFrom() and hands it to focusImage(), which records it in
 * m_current, so a later enter() starts its search there. enter() also keeps the widget that had
 * the focus in m_origin, which leave() gives the focus back to if it still exists, shows and is
 * enabled.
 */
#include "ui/toolbarkeyboard.h"

#include "ui/toolbarimage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

namespace mirvano {

ToolbarKeyboard::ToolbarKeyboard(const QList<ToolbarImage*>& images, QWidget* window)
    : QObject(window), m_images(images)
{
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), window, nullptr, nullptr, Qt::WindowShortcut);
    connect(f6, &QShortcut::activated, this, [this] {
        if (hasFocus())
            leave();
        else
            enter();
    });
    for (ToolbarImage* image : std::as_const(m_images))
        image->installEventFilter(this);
}

bool ToolbarKeyboard::hasFocus() const
{
    return m_images.contains(qobject_cast<ToolbarImage*>(QApplication::focusWidget()));
}

void ToolbarKeyboard::enter()
{
    const int first = usableFrom(m_current, 1);
    if (first < 0 || !m_images[first]->isVisible())
        return;
    // Read before focusImage(), which would make the image itself the focus widget.
    m_origin = QApplication::focusWidget();
    focusImage(first);
}

void ToolbarKeyboard::leave()
{
    ToolbarImage* focused = qobject_cast<ToolbarImage*>(QApplication::focusWidget());
    if (m_origin && m_origin->isVisible() && m_origin->isEnabled())
        m_origin->setFocus(Qt::OtherFocusReason);
    else if (focused)
        focused->clearFocus();
}

int ToolbarKeyboard::usableFrom(int from, int step) const
{
    const auto count = int(m_images.size());
    for (int i = 0; i < count; ++i) {
        // Adding count brings a negative remainder back into range: with 5 images, from 0 and step
        // -1, the second try is -1 % 5 = -1, then -1 + 5 = 4, the last image.
        const int at = ((from + i * step) % count + count) % count;
        if (!m_images[at]->showsDisabled() && m_images[at]->isEnabled())
            return at;
    }
    // Reached when no image can be pressed or the list is empty; focusImage() then does nothing.
    return -1;
}

void ToolbarKeyboard::focusImage(int index)
{
    if (index < 0)
        return;
    m_current = index;
    m_images[index]->setFocus(Qt::OtherFocusReason);
}

void ToolbarKeyboard::press(ToolbarImage* image)
{
    leave();
    image->click();
}

bool ToolbarKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* image = static_cast<ToolbarImage*>(watched);
    const int at = int(m_images.indexOf(image));
    const auto count = int(m_images.size());
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Right:
        focusImage(usableFrom((at + 1) % count, 1));
        return true;
    case Qt::Key_Left:
        focusImage(usableFrom((at + count - 1) % count, -1));
        return true;
    case Qt::Key_Home:
        focusImage(usableFrom(0, 1));
        return true;
    case Qt::Key_End:
        focusImage(usableFrom(count - 1, -1));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        press(image);
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        leave();
        // Swallowing Tab keeps Qt from moving the focus one further after leave() has set it.
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace mirvano
