#include "exchange/odtwriter.h"

#include "exchange/cardtexts.h"

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

namespace mirvano {

namespace {
constexpr qreal headingPoints = 14;

QTextBlockFormat headingFormat()
{
    QTextBlockFormat format;
    format.setHeadingLevel(2);
    format.setTopMargin(12);
    format.setBottomMargin(6);
    return format;
}

QTextCharFormat headingText()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontPointSize(headingPoints);
    return format;
}

void insertRich(QTextCursor& cursor, QByteArrayView rtf)
{
    QTextDocument text;
    CardTexts::readRich(rtf, text);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertFragment(QTextDocumentFragment(&text));
}
} // namespace

OdtWriter::OdtWriter(QIODevice& out) : m_out(out), m_cursor(&m_document)
{
    m_document.setDefaultFont(CardTexts::defaultFont());
}

void OdtWriter::addPicture(const ExportedCard& card)
{
    const QString file = CardTexts::pictureFile(card);
    if (file.isEmpty())
        return;
    const QImage image(file);
    if (image.isNull())
        return;
    const QString name = QStringLiteral("kuva%1").arg(card.number);
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    const qreal width = std::min(image.width(), maxPictureWidth);
    format.setWidth(width);
    format.setHeight(width * image.height() / std::max(1, image.width()));
    m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    m_cursor.insertImage(format);
}

bool OdtWriter::writeCard(const ExportedCard& card)
{
    if (card.number > 1 || !m_document.isEmpty())
        m_cursor.insertBlock(headingFormat(), headingText());
    else {
        m_cursor.setBlockFormat(headingFormat());
        m_cursor.setCharFormat(headingText());
    }
    m_cursor.insertText(CardTexts::oneLine(card.title));
    insertRich(m_cursor, card.text);
    if (!CardTexts::plain(card.source).isEmpty())
        insertRich(m_cursor, card.source);
    addPicture(card);
    return true;
}

bool OdtWriter::finish()
{
    // The zip inside is written with seeks back to each member's header, which the file being
    // exported cannot take.
    QBuffer zipped;
    zipped.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&zipped, "odf");
    if (!writer.write(&m_document))
        return fail(QStringLiteral("OpenDocument-tiedostoa ei voitu muodostaa."));
    return m_out.write(zipped.data()) == zipped.data().size() ||
           fail(QStringLiteral("Tiedostoa ei voitu kirjoittaa."));
}

} // namespace mirvano
