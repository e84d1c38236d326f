/*
 * Turns the RTF bytes of a card's fields into the forms the writers need, so that the formats
 * agree on text, font and picture.
 */
#include "exchange/cardtexts.h"

#include "pictures/picturepath.h"
#include "rtf/rtf.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace mirvano {

QString CardTexts::plain(QByteArrayView rtf)
{
    return rtf::plainText(rtf);
}

QString CardTexts::oneLine(QByteArrayView rtf)
{
    return joinedLines(plain(rtf));
}

QString CardTexts::joinedLines(QString plain)
{
    // Takes the white space on both sides along with the whole run of breaks, so "a \r\n\n b"
    // becomes "a b". The two code points are Unicode's line and paragraph separators.
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\r\\n\\x{2028}\\x{2029}]+\\s*"));
    return plain.replace(lineBreaks, QStringLiteral(" ")).trimmed();
}

void CardTexts::readRich(QByteArrayView rtf, QTextDocument& document)
{
    document.setDefaultFont(defaultFont());
    // What could not be read is left out; the export goes on with the rest.
    static_cast<void>(rtf::read(rtf, document));
}

QString CardTexts::pictureFile(const ExportedCard& card)
{
    if (PicturePath::isNone(card.picture))
        return QString();
    const QString path = PicturePath::resolve(card.picture);
    return PicturePath::namesFile(path) ? path : QString();
}

QFont CardTexts::defaultFont()
{
    return rtf::defaultBoxFont();
}

QString CardTexts::sourceLabel()
{
    return QStringLiteral("Tietolähde: ");
}

} // namespace mirvano
