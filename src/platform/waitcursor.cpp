/*
 * Pushes a wait cursor onto Qt's override stack for the object's lifetime; nested instances each
 * pop their own entry.
 */
#include "platform/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace mirvano {

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace mirvano
