#pragma once

#include <QString>

namespace mirvano {

// A name or path as a menu item shows it: at most 80 characters, its middle giving way, and an
// ampersand as itself rather than a menu key.
QString menuCaption(const QString& name);

} // namespace mirvano
