#pragma once

#include "platform/walkprogress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace mirvano {

// Shows a walk that has run for a moment: the cards walked, a bar, and "Peruuta" (or Escape),
// and lets the window repaint meanwhile. Short walks never show it.
class WalkProgressDialog final : public WalkProgress {
public:
    // The walk goes through the row ids after firstRowId up to lastRowId.
    WalkProgressDialog(QWidget* parent, QString label, qint64 firstRowId, qint64 lastRowId);
    ~WalkProgressDialog() override;
    Q_DISABLE_COPY_MOVE(WalkProgressDialog)

    bool reached(qint64 rowId) override;
    bool wasCancelled() const { return m_cancelled; }
    // Takes the keys and clicks that came after the walk's last look, which would otherwise reach
    // what the walk shows next.
    bool cancelledAtEnd() override;
    // The clock is read once per this many steps, so that short steps (cards) stay cheap to walk;
    // a walk of long steps looks more often.
    static constexpr qint64 cardsPerLook = 64;
    void setStepsPerLook(qint64 steps) { m_stepsPerLook = std::max<qint64>(1, steps); }
    // The line under the label, %1 the steps walked; empty for none. Cards are walked unless said.
    void setCountText(QString text) { m_countText = std::move(text); }

    // How long a walk runs before the dialog shows.
    static constexpr int showAfterMs = 300;

    // Milliseconds since the walk began, read once a look. Tests give a clock of their
    // own, so that a walk shows its dialog at a card they choose whatever the machine's speed; an
    // empty function restores the real clock.
    using Clock = std::function<qint64()>;
    static void setClock(Clock clock);

private:
    void show();
    void update(qint64 rowId);

    QPointer<QWidget> m_parent;
    QString m_label;
    QString m_countText = QStringLiteral("%1 korttia käyty läpi.");
    qint64 m_stepsPerLook = cardsPerLook;
    qint64 m_first;
    qint64 m_last;
    QElapsedTimer m_clock;
    qint64 m_lastUpdateMs = 0;
    qint64 m_walked = 0;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};

} // namespace mirvano
