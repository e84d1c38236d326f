/*
 * Swallows key presses that KeyChord judges to be an Alt chord with a character, by returning true
 * from the event filter before the watched object sees them; other events pass on.
 */
#include "editing/altchordfilter.h"

#include "editing/keychord.h"

#include <QKeyEvent>

namespace mirvano {

AltChordFilter::AltChordFilter(QObject* parent) : QObject(parent) {}

void AltChordFilter::watch(QObject* watched)
{
    watched->installEventFilter(this);
}

bool AltChordFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (KeyChord::isAltChordWithCharacter(key->modifiers(), key->text()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace mirvano
