/*
 * Gives each distinct character look in a text one ODF automatic style. A run's format is reduced
 * to a Look, the Look is sought in a hash, and an unseen one takes the next T number while its
 * declaration and font family are appended to what the object gathers. fontFaces() and styles()
 * return only what has been gathered so far, so they are complete once the last run has been
 * through nameFor().
 */
#include "exchange/odttextstyles.h"

#include <QTextCharFormat>

namespace mirvano {

// Must take in nothing that operator== does not compare, so that equal looks hash alike. An unset
// colour and a fully transparent black both give 0 for rgba, so the validity flag goes in beside
// it.
size_t qHash(const OdtTextStyles::Look& look, size_t seed)
{
    return qHashMulti(seed, look.family, look.points, look.bold, look.italic, look.underline, look.strikeOut,
                      look.colour.isValid() ? look.colour.rgba() : 0, look.colour.isValid(),
                      look.highlight.isValid() ? look.highlight.rgba() : 0, look.highlight.isValid());
}

QString OdtTextStyles::escaped(const QString& text)
{
    QString xml;
    xml.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            xml += QStringLiteral("&amp;");
            break;
        case '<':
            xml += QStringLiteral("&lt;");
            break;
        case '>':
            xml += QStringLiteral("&gt;");
            break;
        case '"':
            xml += QStringLiteral("&quot;");
            break;
        case 0xfffe:
        case 0xffff:
            // Not characters XML may hold.
            break;
        default:
            // A newline also ends up as a space here, so line breaks that matter have to become
            // elements before the text is escaped.
            xml += c.unicode() < 0x20 && c != QLatin1Char('\t') ? QChar(QLatin1Char(' ')) : c;
        }
    }
    return xml;
}

QString OdtTextStyles::nameFor(const QTextCharFormat& format)
{
    Look look;
    const QFont font = format.font();
    // font() names a family even when the format sets none, so the property is asked first;
    // otherwise every plain run would get a style that overrides its paragraph's font.
    if (format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontFamily))
        look.family = font.family();
    if (format.hasProperty(QTextFormat::FontPointSize))
        look.points = format.fontPointSize();
    look.bold = font.bold();
    look.italic = font.italic();
    look.underline = font.underline();
    look.strikeOut = font.strikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        look.colour = format.foreground().color();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        look.highlight = format.background().color();
    if (look == Look{})
        return QString();
    const auto found = m_names.constFind(look);
    if (found != m_names.constEnd())
        return *found;
    // Nothing is ever removed from the hash, so its size gives a free number: with T1 and T2
    // taken, the next look is T3.
    QString name = QStringLiteral("T%1").arg(m_names.size() + 1);
    m_names.insert(look, name);
    if (!look.family.isEmpty() && !m_families.contains(look.family))
        m_families << look.family;
    // Both arguments go in with one arg() call, so a %1 or %2 inside a family name is not taken
    // for a place to fill.
    m_declarations += QStringLiteral("<style:style style:name=\"%1\" style:family=\"text\">"
                                     "<style:text-properties%2/></style:style>\n")
                          .arg(name, properties(look));
    return name;
}

QString OdtTextStyles::properties(const Look& look)
{
    QString xml;
    if (!look.family.isEmpty())
        xml += QStringLiteral(" style:font-name=\"%1\"").arg(escaped(look.family));
    if (look.points > 0) {
        // Four significant digits without trailing zeros: 12 gives 12pt and 10.5 gives 10.5pt.
        const QString size = QString::number(look.points, 'g', 4) + QStringLiteral("pt");
        xml +=
            QStringLiteral(" fo:font-size=\"%1\" style:font-size-asian=\"%1\" style:font-size-complex=\"%1\"")
                .arg(size);
    }
    if (look.bold)
        xml += QStringLiteral(" fo:font-weight=\"bold\" style:font-weight-asian=\"bold\""
                              " style:font-weight-complex=\"bold\"");
    if (look.italic)
        xml += QStringLiteral(" fo:font-style=\"italic\" style:font-style-asian=\"italic\""
                              " style:font-style-complex=\"italic\"");
    if (look.underline)
        xml += QStringLiteral(" style:text-underline-style=\"solid\" style:text-underline-width=\"auto\""
                              " style:text-underline-color=\"font-color\"");
    if (look.strikeOut)
        xml += QStringLiteral(" style:text-line-through-style=\"solid\"");
    // name() writes #rrggbb and leaves the alpha out.
    if (look.colour.isValid())
        xml += QStringLiteral(" fo:color=\"%1\"").arg(look.colour.name());
    if (look.highlight.isValid())
        xml += QStringLiteral(" fo:background-color=\"%1\"").arg(look.highlight.name());
    return xml;
}

QString OdtTextStyles::fontFace(const QString& family)
{
    // svg:font-family takes a CSS name: quoted, its quotes escaped.
    QString css = family;
    // Backslashes are doubled first; the other way round, the ones put before quotes would be
    // doubled too. A'B becomes A\'B.
    css.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    // The name has to match the style:font-name that properties() writes, as that is how a style
    // finds its face.
    return QStringLiteral("<style:font-face style:name=\"%1\" svg:font-family=\"'%2'\"/>\n")
        .arg(escaped(family), escaped(css));
}

QString OdtTextStyles::fontFaces() const
{
    QString xml;
    for (const QString& family : m_families)
        xml += fontFace(family);
    return xml;
}

QString OdtTextStyles::styles() const
{
    return m_declarations;
}

} // namespace mirvano
