/*
 * Reads the character formats under a selection and builds the change to apply. forEachRun visits
 * each stretch of uniform format, whole combines a test over them, and toggled uses the result to
 * switch an effect on or off.
 */
#include "editing/selectionformat.h"

#include <QTextBlock>
#include <QTextDocument>

namespace mirvano {

void SelectionFormat::forEachRun(const QTextCursor& cursor,
                                 const std::function<void(const QTextCharFormat&)>& visit)
{
    // Without a selection the format at the cursor is visited once, so toggling works for text
    // about to be typed.
    if (!cursor.hasSelection()) {
        visit(cursor.charFormat());
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QTextDocument* document = cursor.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const int fragmentEnd = fragment.position() + fragment.length();
            // Ends are exclusive: for a selection from 5 to 10, a fragment 0 to 5 is skipped and
            // one from 3 to 6 is visited.
            if (fragmentEnd <= start || fragment.position() >= end)
                continue;
            visit(fragment.charFormat());
        }
    }
}

QTextCharFormat SelectionFormat::toggled(const QTextCursor& cursor, Effect effect)
{
    QTextCharFormat format;
    switch (effect) {
    case Effect::Bold:
        format.setFontWeight(
            whole(cursor, [](const QTextCharFormat& f) { return f.fontWeight() > QFont::Normal; })
                ? QFont::Normal
                : QFont::Bold);
        break;
    case Effect::Italic:
        format.setFontItalic(!whole(cursor, [](const QTextCharFormat& f) { return f.fontItalic(); }));
        break;
    case Effect::Underline:
        format.setFontUnderline(!whole(cursor, [](const QTextCharFormat& f) { return f.fontUnderline(); }));
        break;
    }
    return format;
}

bool SelectionFormat::whole(const QTextCursor& cursor, const Test& test)
{
    // Stays true when no run is visited, as when only the break between two empty paragraphs is
    // selected.
    bool all = true;
    forEachRun(cursor, [&](const QTextCharFormat& format) { all = all && test(format); });
    return all;
}

void SelectionFormat::replaceText(QTextCursor& cursor, const QString& text)
{
    if (!cursor.hasSelection())
        return;
    // charFormat describes the character before the cursor, so stepping one past the start reads
    // the first selected character.
    QTextCursor start(cursor.document());
    start.setPosition(cursor.selectionStart());
    start.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat format = start.charFormat();
    // Replaces the selection; all of the new text takes that one format.
    cursor.insertText(text, format);
}

} // namespace mirvano
