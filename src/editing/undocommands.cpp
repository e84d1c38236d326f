/*
 * Routes the undo and redo commands to one card box and keeps their enabled state in step with it.
 * Focus changes pick that box, and the session's mode decides through editedBox() whether the
 * commands may touch it. The signals connected here carry no state of their own: they only make
 * showUndoState() read it afresh.
 */
#include "editing/undocommands.h"

#include "cards/cardsession.h"
#include "editing/cardview.h"
#include "editing/richtextbox.h"
#include "ui/commandregistry.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace mirvano {

UndoCommands::UndoCommands(CardSession& session, CardView& cardView, CommandRegistry& commands)
    : QObject(&cardView), m_session(session), m_cardView(cardView), m_commands(commands)
{
    connect(m_commands.action(Command::Undo), &QAction::triggered, this, &UndoCommands::undoInFocusedBox);
    connect(m_commands.action(Command::Redo), &QAction::triggered, this, &UndoCommands::redoInFocusedBox);
    // The keys reach the menu items, not the boxes: the items are enabled whenever the focused
    // box can undo or redo. Owned by the card view, these connections end with it.
    const auto follow = [this] { showUndoState(); };
    for (RichTextBox* box : m_cardView.boxes()) {
        // A box without the focus may send these too. That does no harm, as the signal's argument
        // is ignored and the state is read from the document of m_box.
        connect(box, &QTextEdit::undoAvailable, this, follow);
        connect(box, &QTextEdit::redoAvailable, this, follow);
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* /*old*/, QWidget* now) { followFocus(now); });
    connect(&session, &CardSession::modeChanged, this, follow);
    connect(m_commands.menu(Command::EditMenu), &QMenu::aboutToShow, this, follow);
    // A box focused before the connection above was made sends no focusChanged, so the starting
    // state is taken here.
    m_box = m_cardView.focusedBox();
    showUndoState();
}

void UndoCommands::followFocus(QWidget* now)
{
    // Both casts give null when now is null, so losing the focus altogether asks the card view
    // again, unlike a move into a menu.
    if (!qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenu*>(now))
        m_box = m_cardView.focusedBox();
    showUndoState();
}

RichTextBox* UndoCommands::editedBox() const
{
    return m_session.isEditing() ? m_box : nullptr;
}

void UndoCommands::showUndoState()
{
    const RichTextBox* box = editedBox();
    m_commands.action(Command::Undo)->setEnabled(box && box->document()->isUndoAvailable());
    m_commands.action(Command::Redo)->setEnabled(box && box->document()->isRedoAvailable());
}

void UndoCommands::undoInFocusedBox()
{
    if (RichTextBox* box = editedBox())
        box->undo();
}

void UndoCommands::redoInFocusedBox()
{
    if (RichTextBox* box = editedBox())
        box->redo();
}

} // namespace mirvano
