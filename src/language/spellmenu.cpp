/*
 * Watches a text box and its viewport for context menu requests and, where the place asked about
 * holds a misspelt word, answers with a menu of its own. eventFilter() turns the click or the
 * caret into a document position, and popUp() asks the underline which word lies there; when there
 * is none, the event goes on to the box. The items act later, on the word's range and text as they
 * were when the menu was built, so replace() must check them again.
 */
#include "language/spellmenu.h"

#include "language/spellchecker.h"
#include "language/spellunderline.h"
#include "platform/prompts.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace mirvano {

namespace {
QString wordText(const QTextEdit& box, const CheckedWords::Word& word)
{
    // The end position is exclusive: a word at 5 of length 4 is selected from 5 to 9, characters 5
    // to 8.
    QTextCursor cursor(box.document());
    cursor.setPosition(int(word.start));
    cursor.setPosition(int(word.start + word.length), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}
} // namespace

SpellMenu::SpellMenu(Parts parts) : QObject(&parts.box), m_parts(std::move(parts))
{
    m_parts.box.installEventFilter(this);
    m_parts.box.viewport()->installEventFilter(this);
}

bool SpellMenu::eventFilter(QObject* watched, QEvent* event)
{
    QTextEdit& box = m_parts.box;
    if (event->type() == QEvent::KeyPress && watched == &box) {
        // Shift+F10 opens the context menu as the Menu key does.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
            return false;
        // The event is sent to the box, so its position must be in the box's coordinates, not the
        // viewport's. It comes back through this filter as a keyboard request, and with no
        // misspelt word at the caret the box shows its own menu.
        const QPoint caret = box.viewport()->mapTo(&box, box.cursorRect().bottomLeft());
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, caret, box.mapToGlobal(caret));
        QCoreApplication::sendEvent(&box, &menuEvent);
        return true;
    }
    if (event->type() != QEvent::ContextMenu)
        return false;
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    if (menuEvent->reason() == QContextMenuEvent::Mouse) {
        // The pointer's word, from the place of the click in the viewport.
        const QPoint inView =
            watched == &box ? box.viewport()->mapFrom(&box, menuEvent->pos()) : menuEvent->pos();
        return popUp(box.cursorForPosition(inView).position(), menuEvent->globalPos());
    }
    // From the keyboard: the word at the text cursor, the menu below it.
    return popUp(box.textCursor().position(), box.viewport()->mapToGlobal(box.cursorRect().bottomLeft()));
}

bool SpellMenu::popUp(int position, const QPoint& globalPosition)
{
    const std::optional<CheckedWords::Word> word = m_parts.underline.misspeltWordAt(position);
    if (!word)
        return false;
    auto* menu = new QMenu(&m_parts.box);
    menu->setObjectName(QStringLiteral("spellMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addSpellingItems(*menu, *word, wordText(m_parts.box, *word));
    // The box's own items follow, as they stand in its menu elsewhere.
    QMenu* own = m_parts.box.createStandardContextMenu();
    // The box's menu owns its actions, so it must live as long as the menu that borrows them.
    // Passing its window flags keeps it a popup, as setParent() alone would reset them.
    own->setParent(menu, own->windowFlags());
    menu->addSeparator();
    menu->addActions(own->actions());
    m_shown = menu;
    menu->popup(globalPosition);
    return true;
}

void SpellMenu::addSpellingItems(QMenu& menu, const CheckedWords::Word& word, const QString& written)
{
    const QStringList suggestions = m_parts.checker.suggestions(written);
    for (const QString& suggestion : suggestions) {
        QAction* item = menu.addAction(suggestion);
        item->setObjectName(QStringLiteral("spellSuggestion"));
        connect(item, &QAction::triggered, this,
                [this, word, written, suggestion] { replace(word, written, suggestion); });
    }
    if (suggestions.isEmpty()) {
        QAction* none = menu.addAction(QStringLiteral("(ei ehdotuksia)"));
        none->setEnabled(false);
    }
    menu.addSeparator();
    QAction* add = menu.addAction(QStringLiteral("Lisää sanastoon"));
    add->setObjectName(QStringLiteral("addToWordList"));
    connect(add, &QAction::triggered, this, [this, written] { addToWordList(written); });
    QAction* ignore = menu.addAction(QStringLiteral("Ohita kaikki"));
    ignore->setObjectName(QStringLiteral("ignoreAll"));
    connect(ignore, &QAction::triggered, this, [this, written] { m_parts.checker.ignoreAll(written); });
}

void SpellMenu::replace(const CheckedWords::Word& word, const QString& written, const QString& replacement)
{
    // The text is compared after beginEditing(), so a change made by that call is caught too. If a
    // letter was put in before the word meanwhile, the old range holds other text and nothing is
    // replaced.
    if (!m_parts.beginEditing() || wordText(m_parts.box, word) != written)
        return;
    QTextCursor cursor(m_parts.box.document());
    cursor.setPosition(int(word.start));
    cursor.setPosition(int(word.start + word.length), QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.insertText(replacement);
    cursor.endEditBlock();
    // After the insertion the cursor has no selection and stands behind the new word, so the caret
    // goes there.
    m_parts.box.setTextCursor(cursor);
}

void SpellMenu::addToWordList(const QString& word)
{
    QString reason;
    if (m_parts.checker.addToWordList(word, &reason))
        return;
    // Both arguments go in one arg() call, so a "%2" within the word itself is not taken for the
    // reason's place.
    m_parts.prompts.message(QStringLiteral("Sanaa ei voitu lisätä sanastoon\n%1\n\n%2").arg(word, reason),
                            QStringLiteral("Huom!"), PromptIcon::Exclamation, PromptButtons::Ok);
}

} // namespace mirvano
