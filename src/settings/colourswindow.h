#pragma once

#include <QColor>
#include <QDialog>

class QLabel;

namespace mirvano {

class LivePreferences;
class Prompts;

// "Värit" (object name Form12): the card boxes' background and the main window's label colour.
// A chosen colour shows at once, through the live preferences the main window follows; only
// "Tallenna" stores the two colours.
class ColoursWindow final : public QDialog {
    Q_OBJECT
public:
    struct Parts {
        Prompts& prompts;
        LivePreferences& preferences;
    };

    // labelColour: the colour last chosen in the main window's colour and font dialogs, which
    // the label swatch shows and "Tallenna" stores.
    ColoursWindow(const Parts& parts, const QColor& labelColour, QWidget* parent = nullptr);

    QColor backgroundSwatch() const { return m_background; }
    QColor labelSwatch() const { return m_labels; }

    // "Vaihda" of each row, "Oletukset" and "Tallenna".
    void changeBackground();
    void changeLabelColour();
    void restoreDefaults();
    void save();

private:
    void showSwatches();

    Parts m_parts;
    QColor m_background;
    QColor m_labels;
    QLabel* m_backgroundSwatch = nullptr;
    QLabel* m_labelSwatch = nullptr;
};

} // namespace mirvano
