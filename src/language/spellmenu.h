#pragma once

#include "language/checkedwords.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <functional>

class QPoint;
class QTextEdit;

namespace mirvano {

class Prompts;
class SpellChecker;
class SpellUnderline;

// The context menu of a text box on an underlined word (right click, the Menu key, Shift+F10):
// Voikko's suggestions, "Lisää sanastoon" and "Ohita kaikki" above the box's own items. Elsewhere
// the box shows its own menu.
class SpellMenu final : public QObject {
    Q_OBJECT
public:
    // Makes the box ready to take the suggestion (a card shown while browsing goes into edit mode,
    // as typing does); false leaves the word as it is.
    using BeginEditing = std::function<bool()>;

    struct Parts {
        QTextEdit& box;
        SpellUnderline& underline;
        SpellChecker& checker;
        Prompts& prompts;
        BeginEditing beginEditing;
    };

    explicit SpellMenu(Parts parts);

    // Shows the menu for the underlined word at the document position, at globalPosition; false
    // when no underlined word is there.
    bool popUp(int position, const QPoint& globalPosition);
    // The menu showing, if any.
    QMenu* shownMenu() const { return m_shown; }

    // Writes replacement over the word, as one undo step, unless the box no longer holds it there.
    void replace(const CheckedWords::Word& word, const QString& written, const QString& replacement);
    void addToWordList(const QString& word);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addSpellingItems(QMenu& menu, const CheckedWords::Word& word, const QString& written);

    Parts m_parts;
    QPointer<QMenu> m_shown;
};

} // namespace mirvano
