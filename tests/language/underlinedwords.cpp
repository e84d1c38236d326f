/*
 * Reads the wavy underlines back from the format ranges of each block's layout, which are kept
 * apart from the document's own character formats, so a test sees what is drawn and not what is
 * stored.
 */
#include "underlinedwords.h"

#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace mirvano::test {

QStringList underlinedWords(const QTextEdit& box)
{
    QStringList words;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                words << block.text().mid(range.start, range.length);
        }
    }
    return words;
}

} // namespace mirvano::test
