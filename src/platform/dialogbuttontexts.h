#pragma once

#include <QString>

class QWidget;

namespace mirvano {

// The program's own word for Cancel on every dialog it shows, whatever Qt's translation says.
class DialogButtonTexts final {
public:
    static QString cancel();
    // Renames the Cancel buttons of the dialog's button boxes.
    static void apply(QWidget& dialog);
};

} // namespace mirvano
