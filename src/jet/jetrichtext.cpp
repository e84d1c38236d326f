#include "jet/jetrichtext.h"

#include <QByteArray>

namespace mirvano {

namespace {
// What rtf::write() gives for a new box's font: the system's sans-serif is stored under the older
// program's name, at 8.5 points.
constexpr char head[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans "
                        "Serif;}}{\\colortbl ;}\n\\pard\\plain";
constexpr char firstCharacter[] = "\\f0\\fs17 ";
constexpr char paragraphEnd[] = "\\par\n";

bool endsParagraph(char16_t c)
{
    // Line ends, the paragraph separator and the two characters a text document takes for
    // frame boundaries.
    return c == u'\n' || c == u'\r' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

void append(QByteArray& out, char16_t c)
{
    if (c >= 0x20 && c < 0x80) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out.append('\\');
        out.append(char(c));
        return;
    }
    switch (c) {
    case u'\t':
        out.append("\\tab ");
        return;
    case 0x2028:
        out.append("\\line ");
        return;
    case 0x00A0:
        out.append("\\~");
        return;
    default:
        out.append("\\u");
        out.append(QByteArray::number(qint16(c)));
        out.append('?');
        return;
    }
}
} // namespace

QString jetRichText(const QString& value)
{
    if (value.isEmpty() || value.startsWith(QLatin1String("{\\rtf")))
        return value;
    QByteArray out;
    out.reserve(qsizetype(sizeof head) + value.size() * 2 + 32);
    out.append(head);
    bool begun = false;
    const auto* text = reinterpret_cast<const char16_t*>(value.constData());
    const qsizetype size = value.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i];
        // A Windows line end is one paragraph end; a zero is no character.
        if ((c == u'\r' && i + 1 < size && text[i + 1] == u'\n') || c == 0)
            continue;
        if (endsParagraph(c)) {
            out.append(paragraphEnd);
            continue;
        }
        // The format is stated where the first character is.
        if (!begun) {
            out.append(firstCharacter);
            begun = true;
        }
        append(out, c);
    }
    out.append(paragraphEnd);
    out.append('}');
    return QString::fromLatin1(out);
}

} // namespace mirvano
