/*
 * Lays out four move buttons around a caption and turns clicks, Enter and window shortcuts into
 * moves of the navigator. A shortcut clicks its button, so it ends in the same slot as the mouse.
 * The layout is redone when the bar's size or the caption changes, because the caption's wanted
 * width limits the buttons. Pointer moves over the bar, its buttons or its caption are told
 * through pointerMoved.
 */
#include "cards/navigatorbar.h"

#include "cards/recordnavigator.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace mirvano {

NavigatorBar::NavigatorBar(RecordNavigator& navigator, QWidget* parent)
    : QFrame(parent), m_navigator(navigator)
{
    setObjectName(QStringLiteral("Data1"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // Without tracking, move events would come only while a mouse button is held down.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Selaa"));
    m_first = addButton(QStringLiteral("|◀"), QStringLiteral("Ensimmäinen"), Qt::ALT | Qt::Key_Home);
    m_previous = addButton(QStringLiteral("◀"), QStringLiteral("Edellinen"), Qt::ALT | Qt::Key_Left);
    m_next = addButton(QStringLiteral("▶"), QStringLiteral("Seuraava"), Qt::ALT | Qt::Key_Right);
    m_last = addButton(QStringLiteral("▶|"), QStringLiteral("Viimeinen"), Qt::ALT | Qt::Key_End);
    m_caption = new QLabel(QStringLiteral("Selaa"), this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setMouseTracking(true);
    m_caption->installEventFilter(this);
    connect(m_first, &QToolButton::clicked, this, &NavigatorBar::first);
    connect(m_previous, &QToolButton::clicked, this, &NavigatorBar::previous);
    connect(m_next, &QToolButton::clicked, this, &NavigatorBar::next);
    connect(m_last, &QToolButton::clicked, this, &NavigatorBar::last);
}

QString NavigatorBar::caption() const
{
    return m_caption->text();
}

void NavigatorBar::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    setAccessibleName(caption);
    layOut();
}

QToolButton* NavigatorBar::addButton(const QString& glyph, const QString& accessibleName, QKeyCombination key)
{
    auto* button = new QToolButton(this);
    button->setText(glyph);
    button->setAccessibleName(accessibleName);
    const QKeySequence shortcut(key);
    button->setToolTip(
        QStringLiteral("%1 (%2)").arg(accessibleName, shortcut.toString(QKeySequence::NativeText)));
    button->setAutoRaise(false);
    // Reached by Tab, but a click leaves the focus in the card box.
    button->setFocusPolicy(Qt::TabFocus);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    // Works wherever the focus is while the bar is enabled (browse mode).
    auto* action = new QAction(accessibleName, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    // A disabled button ignores click, so the shortcut obeys the button's state as the mouse does.
    connect(action, &QAction::triggered, button, &QToolButton::click);
    addAction(action);
    return button;
}

void NavigatorBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layOut();
}

void NavigatorBar::layOut()
{
    const int h = height();
    // A taller bar has wider buttons, but never so wide that they cut the caption between them.
    const int roomForButtons = width() - m_caption->sizeHint().width();
    // With height 40, width 200 and a caption 60 wide, the height asks for 30 and the room allows
    // 140 / 4 = 35, so w is 30. At width 100 the room allows only 10, and the floor of 12 wins.
    const int w = std::max(12, std::min(h * 3 / 4, roomForButtons / 4));
    m_first->setGeometry(0, 0, w, h);
    m_previous->setGeometry(w, 0, w, h);
    m_last->setGeometry(width() - w, 0, w, h);
    m_next->setGeometry(width() - 2 * w, 0, w, h);
    // The caption gets what four buttons leave, 200 - 4 * 30 = 80 for a bar 200 wide with w 30,
    // and 0 rather than a negative width in a very narrow bar.
    m_caption->setGeometry(2 * w, 0, std::max(0, width() - 4 * w), h);
}

void NavigatorBar::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT pointerMoved();
    QFrame::mouseMoveEvent(event);
}

bool NavigatorBar::eventFilter(QObject* watched, QEvent* event)
{
    // Moves are reported but not consumed, so the child still gets them.
    if (event->type() == QEvent::MouseMove)
        Q_EMIT pointerMoved();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The caption is filtered too, but the cast limits Enter to the buttons; returning true
        // keeps the key from going further.
        if (auto* button = qobject_cast<QToolButton*>(watched);
            button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->click();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// A move the file refuses leaves the shown card as it was, which is all a click can do then.

void NavigatorBar::first()
{
    static_cast<void>(m_navigator.moveFirst());
}

void NavigatorBar::previous()
{
    // When the step back fails and leaves no current record, the first one is shown again; if a
    // record is still current, it stays.
    if (!m_navigator.movePrevious() && !m_navigator.hasCurrent())
        static_cast<void>(m_navigator.moveFirst());
}

void NavigatorBar::next()
{
    // A step can succeed and still land past the end, where there is no card to show, so the bar
    // returns to the last one.
    if (m_navigator.moveNext() && m_navigator.isPastEnd())
        static_cast<void>(m_navigator.moveLast());
}

void NavigatorBar::last()
{
    static_cast<void>(m_navigator.moveLast());
}

} // namespace mirvano
