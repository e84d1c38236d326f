#pragma once

#include "platform/prompts.h"

#include <QDialog>

class QFontDialog;
class QPushButton;

namespace mirvano {

// The font dialog with its effects: font, size, bold, italic, underline, strike-through
// and colour.
class FontChooser final : public QDialog {
    Q_OBJECT
public:
    explicit FontChooser(const FontChoice& initial, QWidget* parent = nullptr);
    FontChoice choice() const;

private:
    void chooseColour();
    void showColour();

    QFontDialog* m_fonts;
    QPushButton* m_colourButton;
    QColor m_colour;
};

} // namespace mirvano
