#pragma once

#include <Qt>

namespace mirvano {

// A window of its own at a fixed size: title bar with a close button and the system menu, no
// minimise or maximise button.
inline constexpr Qt::WindowFlags fixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace mirvano
