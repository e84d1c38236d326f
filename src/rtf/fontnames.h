#pragma once

#include <QString>

namespace mirvano::rtf {

// The family to show for a font named in RTF: the old Windows names "MS Sans Serif" and
// "Courier" mean the system's default sans-serif and fixed-pitch fonts.
QString displayFamily(const QString& rtfName);

// The other way round, so that the box's default font keeps its meaning on another system.
QString rtfFamily(const QString& displayFamily);

} // namespace mirvano::rtf
