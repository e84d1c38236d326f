/*
 * Feeds the walk's progress a counted clock and queues an Escape for it at a chosen look.
 */
#include "walkcanceller.h"

#include "platform/walkprogressdialog.h"

#include <QProgressDialog>
#include <QTest>

namespace mirvano::test {

WalkCanceller::WalkCanceller(QWidget& window, qint64 escapeAtLook)
    : m_window(window), m_escapeAtLook(escapeAtLook)
{
    // The first reading gives 1000, the third 3000; look() runs before the time is returned.
    WalkProgressDialog::setClock([this] {
        ++m_looks;
        look();
        return m_looks * 1000;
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
    // Queued, so that the progress reads the key as it reads the user's.
    QMetaObject::invokeMethod(
        progress, [progress] { QTest::keyClick(progress, Qt::Key_Escape); }, Qt::QueuedConnection);
}

} // namespace mirvano::test
