#include "walkcanceller.h"

#include "platform/walkprogressdialog.h"

#include <QProgressDialog>
#include <QTest>

namespace mirvano::test {

WalkCanceller::WalkCanceller(QWidget& window, qint64 escapeAtLook, Escape escape)
    : m_window(window), m_escapeAtLook(escapeAtLook), m_escape(escape)
{
    // A clock that stands still makes the walk skip its looks: the key pressed at a look is then
    // read neither there nor later.
    WalkProgressDialog::setClock([this] {
        if (m_pressed && m_escape == Escape::Waits)
            return (m_looks - 1) * 1000;
        ++m_looks;
        look();
        return (m_pressed && m_escape == Escape::Waits ? m_looks - 1 : m_looks) * 1000;
    });
}

WalkCanceller::~WalkCanceller()
{
    // The clock function holds this object, so it is taken out before the object goes.
    WalkProgressDialog::setClock({});
}

void WalkCanceller::look()
{
    auto* progress = m_window.findChild<QProgressDialog*>(QStringLiteral("walkProgress"));
    if (!progress || !progress->isVisible())
        return;
    m_progressShown = true;
    if (m_looks != m_escapeAtLook)
        return;
    m_pressed = true;
    // Queued, so that the progress reads the key as it reads the user's.
    QMetaObject::invokeMethod(
        progress, [progress] { QTest::keyClick(progress, Qt::Key_Escape); }, Qt::QueuedConnection);
}

} // namespace mirvano::test
