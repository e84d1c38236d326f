#pragma once

#include <QString>

class QTextBlock;
class QTextDocument;

namespace mirvano {

class OdtTextStyles;

// A rich text as OpenDocument paragraphs: a text:p a block, each run of characters in a span of
// its automatic style. Spaces that XML would fold, tabs and line breaks become ODF's elements.
class OdtText final {
public:
    // The paragraphs in the paragraph style, the first in firstStyle.
    static QString paragraphs(const QTextDocument& document, const QString& style, const QString& firstStyle,
                              OdtTextStyles& styles);
    // One line of plain text as the contents of a paragraph or heading.
    static QString line(const QString& text);

private:
    class Runs;
    static QString blockRuns(const QTextBlock& block, OdtTextStyles& styles);
};

} // namespace mirvano
