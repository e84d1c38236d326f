#pragma once

#include <QString>

namespace mirvano::rtf {

// The family to show for a font named in RTF: the old Windows names "MS Sans Serif" and
// "Courier" mean the system's default sans-serif and fixed-pitch fonts.
QString displayFamily(const QString& rtfName);

} // namespace mirvano::rtf
