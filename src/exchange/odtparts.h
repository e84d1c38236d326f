#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QString>

namespace mirvano {

// The fixed parts of an OpenDocument text around its cards: the package's files other than the
// body and the pictures, and the beginnings and ends of content.xml and the manifest.
class OdtParts final {
public:
    static QByteArray mimeType();
    // The named styles (paragraphs in the card box's font, the card's heading, the source, the
    // picture) and an A4 page.
    static QByteArray styles(const QFont& textFont);
    static QByteArray meta(const QString& title, const QDateTime& created);
    // content.xml up to the body, with the fonts and automatic styles the body uses.
    static QByteArray contentHead(const QString& fontFaces, const QString& automaticStyles);
    static QByteArray contentTail();
    static QByteArray manifestHead();
    // The manifest's entry of a picture of the package.
    static QByteArray manifestEntry(const QString& path, const QString& mediaType);
    static QByteArray manifestTail();

    // The page's width for text, between its margins, in centimetres.
    static constexpr double textWidthCm = 17.0;
};

} // namespace mirvano
