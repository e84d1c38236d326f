/*
 * Remembers the current folder before changing it, and changes back only if that succeeded.
 */
#include "startedin.h"

#include <QDir>

namespace mirvano::test {

StartedIn::StartedIn(const QString& folder) : m_before(QDir::currentPath()), m_moved(QDir::setCurrent(folder))
{}

StartedIn::~StartedIn()
{
    if (m_moved)
        QDir::setCurrent(m_before);
}

} // namespace mirvano::test
