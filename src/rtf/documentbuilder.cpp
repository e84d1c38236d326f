/*
 * Inserts parsed RTF content at the end of a document through one cursor. The constructor switches
 * undo off and opens an edit block, append() and appendParagraph() insert at the cursor, and the
 * destructor closes the block and restores the undo setting. The document must therefore outlive
 * the builder.
 */
#include "documentbuilder.h"

#include "fontnames.h"

#include <QTextDocument>

namespace mirvano::rtf {

DocumentBuilder::DocumentBuilder(QTextDocument& document, quint16 unstatedHalfPoints)
    : m_document(document), m_cursor(&document), m_undoWasEnabled(document.isUndoRedoEnabled()),
      m_unstatedHalfPoints(unstatedHalfPoints)
{
    // Reading replaces the content; undo steps for it would only cost time and memory.
    m_document.setUndoRedoEnabled(false);
    m_cursor.beginEditBlock();
    // A new cursor stands at the start; content already there has to stay in front.
    m_cursor.movePosition(QTextCursor::End);
}

DocumentBuilder::~DocumentBuilder()
{
    m_cursor.endEditBlock();
    m_document.setUndoRedoEnabled(m_undoWasEnabled);
}

bool DocumentBuilder::isEmpty() const
{
    return m_document.isEmpty();
}

void DocumentBuilder::appendParagraph()
{
    m_cursor.insertBlock();
}

void DocumentBuilder::append(const RtfContent& content)
{
    const QString& text = content.text;
    if (content.runs.isEmpty()) {
        if (!text.isEmpty())
            m_cursor.insertText(text, formatOf(CharState{}, content));
        return;
    }
    // One format for each state, built once, since several runs can share a state by its index.
    QList<QTextCharFormat> formats;
    formats.reserve(content.states.size());
    for (const CharState& state : content.states)
        formats.append(formatOf(state, content));
    // A run ends where the next begins, the last at the text's end: starts 0 and 5 in 8 characters
    // give characters 0 to 4 and 5 to 7.
    for (qsizetype i = 0; i < content.runs.size(); ++i) {
        const qsizetype start = content.runs.at(i).start;
        const qsizetype end = i + 1 < content.runs.size() ? content.runs.at(i + 1).start : text.size();
        // A view of the text, not a copy: a document of many short runs would spend its time allocating.
        if (end > start)
            m_cursor.insertText(QString::fromRawData(text.constData() + start, end - start),
                                formats.at(content.runs.at(i).state));
    }
}

QTextCharFormat DocumentBuilder::formatOf(const CharState& state, const RtfContent& content) const
{
    QTextCharFormat format;
    if (state.bold)
        format.setFontWeight(QFont::Bold);
    if (state.italic)
        format.setFontItalic(true);
    if (state.underline)
        format.setFontUnderline(true);
    if (state.strike)
        format.setFontStrikeOut(true);
    // Qt takes points, so 17 half points become 8.5. With 0 from both, no size is set and the
    // document's font decides.
    if (const int halfPoints = state.halfPoints > 0 ? state.halfPoints : m_unstatedHalfPoints; halfPoints > 0)
        format.setFontPointSize(halfPoints / 2.0);
    if (const FontEntry* font = content.font(state.font); font && !font->name.isEmpty())
        format.setFontFamilies(QStringList{displayFamily(font->name)});
    // Index 0 counts as no colour, and an index past the table is ignored.
    if (state.colour > 0 && state.colour < content.colours.size() &&
        content.colours.at(state.colour).isValid())
        format.setForeground(content.colours.at(state.colour));
    if (state.highlight > 0 && state.highlight < content.colours.size() &&
        content.colours.at(state.highlight).isValid())
        format.setBackground(content.colours.at(state.highlight));
    return format;
}

} // namespace mirvano::rtf
