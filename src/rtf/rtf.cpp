/*
 * Offers the RTF operations as plain functions, tying together the parser, the document builder
 * and the writer. Reading parses bytes into an RtfContent, which either goes through a
 * DocumentBuilder into a QTextDocument or yields its plain text alone. Writing goes from a
 * QTextDocument through RtfWriter, so fromPlainText() and join() first build a temporary document.
 */
#include "rtf.h"

#include "documentbuilder.h"
#include "fontnames.h"
#include "rtfparser.h"
#include "rtfwriter.h"

#include <QCoreApplication>
#include <QTextDocument>

#include <limits>

namespace mirvano::rtf {

namespace {
ReadResult readInto(QByteArrayView rtf, QTextDocument& document, qsizetype maxParagraph,
                    quint16 unstatedHalfPoints)
{
    RtfContent content = RtfParser(RtfParser::Output::Document).parse(rtf);
    // Cut before building, so that the overlong part never reaches the document.
    content.endInLongParagraph(maxParagraph);
    document.clear();
    DocumentBuilder(document, unstatedHalfPoints).append(content);
    return ReadResult{content.error};
}
} // namespace

QByteArray write(const QTextDocument& document)
{
    return RtfWriter(document).write();
}

QByteArray writeAsShown(const QTextDocument& document)
{
    return RtfWriter(document, RtfWriter::FontNames::AsShown).write();
}

QByteArray fromPlainText(QByteArrayView text)
{
    QTextDocument document;
    // The builder below is given no size for unstated text, so such text takes this font's 8.5
    // points.
    document.setDefaultFont(defaultBoxFont());
    {
        RtfParser parser(RtfParser::Output::Document);
        DocumentBuilder(document).append(parser.parsePlainText(text));
    }
    return write(document);
}

ReadResult read(QByteArrayView rtf, QTextDocument& document)
{
    return read(rtf, document, std::numeric_limits<qsizetype>::max());
}

ReadResult read(QByteArrayView rtf, QTextDocument& document, qsizetype maxParagraph)
{
    return readInto(rtf, document, maxParagraph, 0);
}

ReadResult readOffered(QByteArrayView rtf, QTextDocument& document)
{
    // RTF's default size, \fs24, where a text leaves \fs out.
    constexpr quint16 rtfDefaultHalfPoints = 24;
    return readInto(rtf, document, std::numeric_limits<qsizetype>::max(), rtfDefaultHalfPoints);
}

QString plainText(QByteArrayView rtf)
{
    return RtfParser(RtfParser::Output::PlainText).parse(rtf).text;
}

QString plainText(QByteArrayView rtf, ReadResult& result)
{
    RtfContent content = RtfParser(RtfParser::Output::PlainText).parse(rtf);
    result.error = content.error;
    // A member of a local object is not moved on return by itself; without std::move the text
    // would be copied.
    return std::move(content.text);
}

ReadResult appendPlainText(QByteArrayView rtf, QString& text)
{
    return ReadResult{RtfParser(RtfParser::Output::PlainText).parseAppending(rtf, text).error};
}

QByteArray join(QByteArrayView first, QByteArrayView second)
{
    QTextDocument document;
    document.setDefaultFont(defaultBoxFont());
    {
        // The scope destroys the builder, which closes its edit block, before write() reads the
        // document.
        DocumentBuilder builder(document);
        builder.append(RtfParser(RtfParser::Output::Document).parse(first));
        const RtfContent tail = RtfParser(RtfParser::Output::Document).parse(second);
        if (!builder.isEmpty() && !tail.text.isEmpty())
            builder.appendParagraph();
        // Each part is appended with its own font and colour tables, so the same index in the two
        // texts may mean different fonts.
        builder.append(tail);
    }
    return write(document);
}

QString errorText(ReadError error)
{
    // Without a default label a compiler can warn when a new ReadError has no message; the return
    // below the switch serves values outside the enum.
    switch (error) {
    case ReadError::None:
        return QString();
    case ReadError::TooDeep:
        return QStringLiteral(
            "Tekstin muotoilu on liian syvälle sisäkkäinen. Vain osa tekstistä voitiin lukea.");
    case ReadError::TooLarge:
        return QStringLiteral("Teksti on liian suuri. Vain osa siitä voitiin lukea.");
    case ReadError::Malformed:
        return QStringLiteral("Teksti on vioittunutta RTF:ää. Vain osa siitä voitiin lukea.");
    case ReadError::ParagraphTooLong:
        return QStringLiteral("Tekstissä on kappale, joka on liian pitkä näytettäväksi. Siitä näytetään "
                              "vain alku.");
    case ReadError::TooManyFormats:
        return QStringLiteral("Tekstissä on liian monta eri muotoilua. Osa tekstistä näytetään ilman "
                              "muotoiluaan.");
    }
    return QString();
}

} // namespace mirvano::rtf
