#include "editing/browsekeys.h"

namespace mirvano {

BrowseKeys::Action BrowseKeys::decide(Box box, int key, Qt::KeyboardModifiers modifiers,
                                      bool searchInProgress)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return Action::Ignore;
    case Qt::Key_C:
        // Ctrl+C copies; a plain C is typed like any other letter.
        return modifiers & Qt::ControlModifier ? Action::Ignore : Action::StartEditing;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        switch (box) {
        case Box::Title:
            return Action::SearchNext;
        case Box::Text:
            return searchInProgress ? Action::SearchNext : Action::StartEditing;
        case Box::Source:
            return Action::Ignore;
        }
        break;
    default:
        break;
    }
    return Action::StartEditing;
}

} // namespace mirvano
