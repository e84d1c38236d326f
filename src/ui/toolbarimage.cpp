#include "ui/toolbarimage.h"

#include <QMouseEvent>

namespace mirvano {

ToolbarImage::ToolbarImage(const QString& name, const QString& key, const QString& tag, bool hasDisabled,
                           const QIcon& icon, QWidget* parent)
    : QLabel(parent), m_key(key), m_tag(tag), m_hasDisabled(hasDisabled), m_icon(icon)
{
    setObjectName(name);
    setAccessibleName(tag.trimmed());
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    showPicture(Picture::Normal);
}

void ToolbarImage::showPicture(Picture picture)
{
    m_picture = picture;
    const QSize size(24, 24);
    switch (picture) {
    case Picture::Normal:
        setFrameShape(QFrame::NoFrame);
        setPixmap(m_icon.pixmap(size, QIcon::Normal));
        break;
    case Picture::Raised:
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Raised);
        setPixmap(m_icon.pixmap(size, QIcon::Active));
        break;
    case Picture::Pressed:
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
        setPixmap(m_icon.pixmap(size, QIcon::Selected));
        break;
    case Picture::Disabled:
        setFrameShape(QFrame::NoFrame);
        setPixmap(m_icon.pixmap(size, QIcon::Disabled));
        break;
    }
}

void ToolbarImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed();
    QLabel::mousePressEvent(event);
}

void ToolbarImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        Q_EMIT released();
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void ToolbarImage::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT pointerMoved();
    QLabel::mouseMoveEvent(event);
}

} // namespace mirvano
