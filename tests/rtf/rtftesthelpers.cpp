/*
 * Flattens a QTextDocument into one CharFormat per character and prints such a format as a short
 * string, so tests can compare documents character by character and show a readable difference. It
 * also wraps an RTF body in a fixed head whose font and colour numbers the tests rely on.
 */
#include "rtftesthelpers.h"

#include <QTextBlock>
#include <QTextDocument>

namespace mirvano::test {

QList<CharFormat> formatsOf(const QTextDocument& document)
{
    QList<CharFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // What the fragment does not state comes from the document's default font, so two
            // documents compare equal only if that font is the same.
            const QFont font = format.font().resolve(document.defaultFont());
            CharFormat one;
            one.family = font.family();
            one.pointSize = font.pointSizeF();
            one.bold = font.bold();
            one.italic = font.italic();
            one.underline = font.underline();
            // Without a brush the colour stays invalid, which describe() prints as "auto".
            if (format.foreground().style() != Qt::NoBrush)
                one.colour = format.foreground().color();
            if (format.background().style() != Qt::NoBrush)
                one.background = format.background().color();
            // One entry per UTF-16 unit, none for paragraph separators: blocks "ab" and "c" give
            // three entries.
            for (qsizetype i = 0; i < fragment.length(); ++i)
                formats.append(one);
        }
    }
    return formats;
}

QString describe(const CharFormat& format)
{
    QString text = QStringLiteral("%1 %2pt%3%4%5 %6")
                       .arg(format.family)
                       .arg(format.pointSize)
                       .arg(format.bold ? " b" : "", format.italic ? " i" : "", format.underline ? " u" : "",
                            format.colour.isValid() ? format.colour.name() : QStringLiteral("auto"));
    if (format.background.isValid())
        text += QStringLiteral(" on ") + format.background.name();
    return text;
}

QByteArray rtfWithBody(const QByteArray& body)
{
    // The colour table opens with an empty entry for number 0, which puts red at 1 and blue at 2.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
           "{\\f1\\fmodern\\fcharset0 Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;"
           "\\red0\\green0\\blue255;}\n" +
           body + "}";
}

} // namespace mirvano::test
