#pragma once

#include <QColor>

#include <optional>

class QColorDialog;
class QWidget;

namespace mirvano {

// Qt's colour dialog with the program's button texts.
class ColourDialog final {
public:
    // The chosen colour, or nullopt when cancelled.
    static std::optional<QColor> choose(const QColor& initial, QWidget* parent);
    // Gives Qt's dialog the program's texts and names.
    static void prepare(QColorDialog& dialog);
};

} // namespace mirvano
