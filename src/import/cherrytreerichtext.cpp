/*
 * Turns CherryTree's rich_text elements into formatted runs of a card's text. readRun takes one
 * element from a reader that stands at its start, and readNodeXml finds such elements in a node's
 * stored XML and passes them to it. Each run's attributes go through formatOf, which keeps what a
 * RunFormat can hold and names the rest to the leftOut callback.
 */
#include "import/cherrytreerichtext.h"

namespace mirvano {

// Text in neither of the two forms, or with a digit that is not hexadecimal, gives an invalid
// QColor instead of an error.
QColor CherryTreeRichText::colourOf(QStringView text)
{
    if (!text.startsWith(u'#'))
        return QColor();
    const QStringView digits = text.mid(1);
    bool ok = true;
    if (digits.size() == 12) {
        // Sixteen bits a channel: the high byte of each is the colour a box shows.
        const int red = digits.mid(0, 2).toInt(&ok, 16);
        // Each channel is read only if the one before succeeded, since toInt overwrites ok.
        // "#ffff80800000" takes ff, 80 and 00, that is 255, 128 and 0.
        const int green = ok ? digits.mid(4, 2).toInt(&ok, 16) : 0;
        const int blue = ok ? digits.mid(8, 2).toInt(&ok, 16) : 0;
        return ok ? QColor(red, green, blue) : QColor();
    }
    if (digits.size() == 6) {
        const uint rgb = digits.toUInt(&ok, 16);
        // fromRgb ignores the alpha byte, which is zero here, and makes the colour opaque.
        return ok ? QColor::fromRgb(QRgb(rgb)) : QColor();
    }
    return QColor();
}

RunFormat CherryTreeRichText::formatOf(const QXmlStreamAttributes& attributes, const LeftOut& leftOut)
{
    RunFormat format;
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringView name = attribute.name();
        const QStringView value = attribute.value();
        if (name == u"weight") {
            format.bold = value == u"heavy";
        } else if (name == u"style") {
            format.italic = value == u"italic";
        } else if (name == u"underline") {
            // Every value but "none" underlines, so double or wavy lines become a single kind.
            format.underline = value != u"none";
        } else if (name == u"foreground") {
            format.colour = colourOf(value);
        } else if (name == u"scale") {
            // CherryTree's heading sizes, in points of a box whose text is 8.5.
            static const struct {
                const char16_t* scale;
                qreal size;
            } sizes[] = {{u"h1", 16}, {u"h2", 14},   {u"h3", 12}, {u"h4", 11}, {u"h5", 10},
                         {u"h6", 9},  {u"small", 7}, {u"sup", 7}, {u"sub", 7}};
            // A scale that is not in the table leaves the point size at its default.
            for (const auto& size : sizes) {
                if (value == QStringView(size.scale))
                    format.pointSize = size.size;
            }
            // The smaller size is kept, but the raised or lowered position is lost and so is
            // reported.
            if (value == u"sup" || value == u"sub")
                leftOut(QStringLiteral("ylä- ja alaindeksi"));
        } else if (name == u"strikethrough") {
            leftOut(QStringLiteral("yliviivaus"));
        } else if (name == u"background") {
            leftOut(QStringLiteral("taustaväri"));
        } else if (name == u"family") {
            leftOut(QStringLiteral("tasalevyinen kirjasin"));
        } else if (name == u"link") {
            leftOut(QStringLiteral("linkit"));
        } else if (name == u"justification" && value != u"left") {
            // CherryTree marks the place of every picture, table and code box "left".
            leftOut(QStringLiteral("tasaus"));
        } else if (name == u"indent") {
            leftOut(QStringLiteral("sisennys"));
        }
    }
    return format;
}

void CherryTreeRichText::readRun(QXmlStreamReader& xml, RichCardText& text, const LeftOut& leftOut)
{
    // Must precede the reading of the text, which moves the reader past the start tag and its
    // attributes.
    const RunFormat format = formatOf(xml.attributes(), leftOut);
    // Text inside nested elements is included; by default the reader would raise an error at them.
    text.append(xml.readElementText(QXmlStreamReader::IncludeChildElements), format);
}

bool CherryTreeRichText::readNodeXml(QByteArrayView bytes, RichCardText& text, const LeftOut& leftOut)
{
    QXmlStreamReader xml(bytes.toByteArray());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"rich_text")
            readRun(xml, text, leftOut);
    }
    // Runs before a fault are already in text and stay there; false only tells that the rest is
    // missing.
    return !xml.hasError();
}

} // namespace mirvano
