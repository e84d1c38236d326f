#include "platform/walkprogressdialog.h"

#include "platform/dialogbuttontexts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QProgressDialog>

namespace mirvano {

namespace {
// The bar's steps; the row ids of a file may run into the billions.
constexpr int barSteps = 1000;
// Repaints and the cancel button are looked after this often while the dialog shows.
constexpr qint64 updateEveryMs = 40;

WalkProgressDialog::Clock& clock()
{
    static WalkProgressDialog::Clock chosen;
    return chosen;
}
} // namespace

void WalkProgressDialog::setClock(Clock chosen)
{
    clock() = std::move(chosen);
}

WalkProgressDialog::WalkProgressDialog(QWidget* parent, QString label, qint64 firstRowId, qint64 lastRowId)
    : m_parent(parent), m_label(std::move(label)), m_first(firstRowId), m_last(lastRowId)
{
    m_clock.start();
}

WalkProgressDialog::~WalkProgressDialog() = default;

bool WalkProgressDialog::reached(qint64 rowId)
{
    if (++m_walked % m_stepsPerLook != 0)
        return true;
    const qint64 elapsed = clock() ? clock()() : m_clock.elapsed();
    if (elapsed < showAfterMs || elapsed - m_lastUpdateMs < updateEveryMs)
        return true;
    m_lastUpdateMs = elapsed;
    if (!m_dialog)
        show();
    update(rowId);
    m_cancelled = m_dialog->wasCanceled();
    return !m_cancelled;
}

bool WalkProgressDialog::cancelledAtEnd()
{
    if (m_dialog && !m_cancelled) {
        QCoreApplication::processEvents();
        m_cancelled = m_dialog->wasCanceled();
    }
    return m_cancelled;
}

void WalkProgressDialog::show()
{
    m_dialog = std::make_unique<QProgressDialog>(m_label, DialogButtonTexts::cancel(), 0, barSteps, m_parent);
    m_dialog->setObjectName(QStringLiteral("walkProgress"));
    m_dialog->setWindowTitle(QCoreApplication::applicationName());
    // Modal: while it shows, the window only repaints; its commands wait for the walk.
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->show();
}

void WalkProgressDialog::update(qint64 rowId)
{
    const qint64 span = std::max<qint64>(1, m_last - m_first);
    const qint64 done = std::clamp<qint64>(rowId - m_first, 0, span);
    m_dialog->setLabelText(m_countText.isEmpty()
                               ? m_label
                               : m_label + QLatin1Char('\n') +
                                     m_countText.arg(QLocale(QLocale::Finnish).toString(m_walked)));
    m_dialog->setValue(int(done * barSteps / span));
    QCoreApplication::processEvents();
    // Events are handled here, deep inside the handling of the key that began the walk, where the
    // display connection is not flushed on its own: without this the window manager never hears of
    // the dialog and it does not show until the walk has ended.
    QGuiApplication::sync();
}

} // namespace mirvano
