#pragma once

#include "editing/selectionformat.h"

#include <QColor>
#include <QObject>
#include <QTextCharFormat>

#include <functional>

class QPoint;

namespace mirvano {

class CardEditing;
class CardSession;
class CardView;
class CommandRegistry;
class Prompts;
class RichTextBox;
class LivePreferences;

// The formatting commands on the selection of the focused card box, and the text margin.
class Formatting final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CardSession& session;
        CardEditing& editing;
        CardView& cardView;
        CommandRegistry& commands;
        Prompts& prompts;
        LivePreferences& preferences;
    };

    explicit Formatting(const Parts& parts);

    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void chooseSelectionColour();
    // The size menu under the pointer (the image "Koko" pressed).
    void popUpSizeMenu();
    void setSelectionSize(int points);
    void chooseSelectionFont();
    void lowerCaseSelection();
    void upperCaseSelection();
    void setTextMargin();

    // The colour the colour and font dialogs propose.
    void setDialogColour(const QColor& colour) { m_dialogColour = colour; }
    QColor dialogColour() const { return m_dialogColour; }

private:
    void connectCommands();
    void toggle(SelectionFormat::Effect effect);
    void replaceCase(bool upper);

    Parts m_parts;
    QColor m_dialogColour;
};

} // namespace mirvano
