#pragma once

#include <QString>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;

namespace mirvano {

// A rich text as HTML5: a paragraph a block, each run of characters in a span that keeps its bold,
// italic, underline, colour, size and font as inline style. Text and names are escaped.
class RichHtml final {
public:
    // Paragraphs (<p>) for a card's text and source.
    static QString paragraphs(const QTextDocument& document);
    // The blocks joined by <br> for inside a heading.
    static QString inlineText(const QTextDocument& document);
    // Text for inside an element or a double-quoted attribute.
    static QString escaped(const QString& text);

private:
    static QString blockRuns(const QTextBlock& block);
    static QString style(const QTextCharFormat& format);
};

} // namespace mirvano
