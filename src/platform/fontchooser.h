#pragma once

#include "platform/prompts.h"

#include <QDialog>

class QFontDialog;
class QPushButton;

namespace mirvano {

class FontStyleKeeper;

// The font dialog with the effects a card can store: font, size, bold, italic, underline
// and colour.
class FontChooser final : public QDialog {
    Q_OBJECT
public:
    explicit FontChooser(const FontChoice& initial, QWidget* parent = nullptr);
    FontChoice choice() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseColour();
    void showColour();
    void hideStrikeOut();
    void nameBoxesAndLists();

    QFontDialog* m_fonts;
    FontStyleKeeper* m_styleKeeper = nullptr;
    QPushButton* m_colourButton;
    QColor m_colour;
};

} // namespace mirvano
