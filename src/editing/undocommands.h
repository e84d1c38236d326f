#pragma once

#include <QObject>

class QWidget;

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
    void followFocus(QWidget* now);
    void showUndoState();
    // The card box the commands act on when it takes edits, else nullptr.
    RichTextBox* editedBox() const;

    const CardSession& m_session;
    CardView& m_cardView;
    CommandRegistry& m_commands;
    // The focused card box; kept while the focus is in the menus, as a menu opened from the keyboard
    // takes it into the menu bar.
    RichTextBox* m_box = nullptr;
};

} // namespace mirvano
