#pragma once

#include <QObject>

namespace mirvano {

class CardSession;
class CardView;
class CommandRegistry;
class RichTextBox;

// "Kumoa" and "Tee uudelleen": undo and redo in the focused card box while it takes edits,
// enabled by what that box can undo and redo.
class UndoCommands final : public QObject {
    Q_OBJECT
public:
    UndoCommands(CardSession& session, CardView& cardView, CommandRegistry& commands);

    void undoInFocusedBox();
    void redoInFocusedBox();

private:
    void showUndoState();
    // The focused card box when it takes edits, else nullptr.
    RichTextBox* editedBox() const;

    const CardSession& m_session;
    CardView& m_cardView;
    CommandRegistry& m_commands;
};

} // namespace mirvano
