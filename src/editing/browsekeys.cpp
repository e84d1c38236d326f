/*
 * Sorts a key press in a locked box into a search step, the start of editing, or nothing. It keeps
 * no state and acts on nothing itself: the caller carries out the action.
 */
#include "editing/browsekeys.h"

#include "editing/keychord.h"

namespace mirvano {

namespace {
bool changesText(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_V: // paste
    case Qt::Key_X: // cut
        // Without Ctrl these two are ordinary letters: plain V gives false here and is left to
        // typesCharacter in decide, while Ctrl+V gives true and starts editing.
        return ctrl;
    case Qt::Key_Insert: // Shift+Insert pastes; Insert alone does nothing to the text
        return modifiers & Qt::ShiftModifier;
    default:
        return false;
    }
}
} // namespace

BrowseKeys::Action BrowseKeys::decide(Box box, int key, Qt::KeyboardModifiers modifiers, const QString& text,
                                      bool searchInProgress)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        switch (box) {
        case Box::Title:
            return Action::SearchNext;
        case Box::Text:
            return searchInProgress ? Action::SearchNext : Action::StartEditing;
        case Box::Source:
            return Action::Ignore;
        }
    }
    if (changesText(key, modifiers) || KeyChord::typesCharacter(modifiers, text))
        return Action::StartEditing;
    return Action::Ignore;
}

} // namespace mirvano
