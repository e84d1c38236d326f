#pragma once

#include "language/checkedwords.h"

#include <QObject>
#include <QPointer>
#include <QTextCharFormat>

#include <optional>

class QTextBlock;
class QTextDocument;
class QTextEdit;

namespace mirvano {

class ChangedParagraphs;
class SpellChecker;

// Underlines the misspelt words of a text box with a red wavy line. The line is a format of the
// blocks' layouts, as a syntax highlighter's, never of the text: the document, its undo steps and
// the RTF written of it never hold it. A changed paragraph is judged again at once, and the
// beginning of a new text before the box first lays it out; the rest as it comes into view, each
// pass asking Voikko about a bounded number of new words, so that no pass keeps the box from taking
// keys.
class SpellUnderline final : public QObject {
    Q_OBJECT
public:
    // Most words a pass asks Voikko about; the rest wait for the next pass.
    static constexpr int NewWordsPerPass = 400;

    SpellUnderline(QTextEdit& box, SpellChecker& checker);

    void setActive(bool active);
    bool isActive() const { return m_active; }

    // The underlined word that holds the document position (or ends there), if any.
    std::optional<CheckedWords::Word> misspeltWordAt(int position) const;
    // Whether words in view still wait to be judged (a pass is on its way).
    bool hasPendingWords() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QTextDocument* document);
    void contentsChanged(int position, int removed, int added);
    // Judges the paragraphs in view that changed since they were last judged.
    void checkInView();
    void scheduleCheck();
    // Judges block's words, adding it to changed when its underline changed (none: the block is laid
    // out afterwards anyway); false when it ran out of new words to ask about.
    bool underline(const QTextBlock& block, int& newWords, ChangedParagraphs* changed);
    // Follows a document put in place, judging its beginning before it is laid out.
    void textChanged();
    void clearAll();
    void recheckUnderlined();

    QTextEdit& m_box;
    SpellChecker& m_checker;
    QPointer<QTextDocument> m_document;
    QTextCharFormat m_misspelt;
    bool m_active = true;
    bool m_checkScheduled = false;
};

} // namespace mirvano
