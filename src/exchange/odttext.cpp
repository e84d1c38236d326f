/*
 * Turns rich text into the paragraphs and spans of an OpenDocument body. paragraphs() goes through
 * the blocks, blockRuns() through the fragments of one block, and Runs turns their characters into
 * XML. Each block has a single Runs, because whether a space would be folded depends on the
 * character before it, even across a change of style. The styles met on the way are asked from the
 * OdtTextStyles passed along.
 */
#include "exchange/odttext.h"

#include "exchange/odttextstyles.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace mirvano {

// The characters of one paragraph. A space after another, or at the paragraph's start, would be
// folded away by a reader, so such spaces are counted into text:s.
class OdtText::Runs final {
public:
    void add(const QString& text)
    {
        QString plain;
        const auto endPlain = [&] {
            if (!plain.isEmpty())
                m_xml += OdtTextStyles::escaped(plain);
            plain.clear();
        };
        for (const QChar c : text) {
            // Only the first space of a row is written as itself. "a   b" becomes "a ", a text:s
            // counting 2, and "b".
            if (c == QLatin1Char(' ') && m_afterSpace) {
                endPlain();
                ++m_spaces;
                continue;
            }
            endSpaces();
            switch (c.unicode()) {
            case '\t':
                endPlain();
                m_xml += QStringLiteral("<text:tab/>");
                // A space after a tab or line break would be folded too, so it is counted like one
                // after a space.
                m_afterSpace = true;
                break;
            case '\n':
            case QChar::LineSeparator:
            case QChar::ParagraphSeparator:
                endPlain();
                m_xml += QStringLiteral("<text:line-break/>");
                m_afterSpace = true;
                break;
            default:
                plain += c;
                m_afterSpace = c == QLatin1Char(' ');
            }
        }
        endPlain();
    }
    // What was added, the spaces of its end kept.
    QString take()
    {
        endSpaces();
        // Empties the XML but leaves m_afterSpace, so a space that begins the next span is still
        // counted when the last one ended in a space.
        return std::exchange(m_xml, QString());
    }

private:
    void endSpaces()
    {
        // A text:s without a count means one space.
        if (m_spaces == 1)
            m_xml += QStringLiteral("<text:s/>");
        else if (m_spaces > 1)
            m_xml += QStringLiteral("<text:s text:c=\"%1\"/>").arg(m_spaces);
        m_spaces = 0;
    }

    QString m_xml;
    // True at first, so that spaces at the start of the paragraph are counted.
    bool m_afterSpace = true;
    int m_spaces = 0;
};

QString OdtText::blockRuns(const QTextBlock& block, OdtTextStyles& styles)
{
    QString xml;
    Runs runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QString style = styles.nameFor(fragment.charFormat());
        if (style.isEmpty()) {
            runs.add(fragment.text());
            continue;
        }
        // Moves the unstyled text gathered so far out before the span opens; otherwise it would
        // end up inside the span.
        xml += runs.take();
        runs.add(fragment.text());
        xml += QStringLiteral("<text:span text:style-name=\"%1\">").arg(style) + runs.take() +
               QStringLiteral("</text:span>");
    }
    return xml + runs.take();
}

QString OdtText::paragraphs(const QTextDocument& document, const QString& style, const QString& firstStyle,
                            OdtTextStyles& styles)
{
    QString xml;
    // An empty block still gives an empty paragraph, which keeps blank lines. A QTextDocument has
    // at least one block, so the result is never empty.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        xml += QStringLiteral("<text:p text:style-name=\"%1\">")
                   .arg(block == document.begin() ? firstStyle : style) +
               blockRuns(block, styles) + QStringLiteral("</text:p>\n");
    }
    return xml;
}

// Gives only the content; the caller must put it inside a paragraph element.
QString OdtText::line(const QString& text)
{
    Runs runs;
    runs.add(text);
    return runs.take();
}

} // namespace mirvano
