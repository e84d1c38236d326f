/*
 * Builds the XML around the cards as UTF-8 byte arrays, with no state of its own. The content file
 * is contentHead(), the body, then contentTail(); the manifest is manifestHead(), one
 * manifestEntry() for each picture, then manifestTail(). The pieces are plain text that fits
 * together only in that order, since a head leaves elements open that its tail closes. Text from
 * outside is escaped where it is put in, except for the ready XML given to contentHead() and the
 * media type given to manifestEntry().
 */
#include "exchange/odtparts.h"

#include "exchange/odttextstyles.h"

namespace mirvano {

namespace {
// Shared by the root elements of the styles, meta and content files; the manifest declares its
// own. It begins with a space because it is joined straight to the element's name. A prefix used
// in any of these files, the body included, must be declared here, or an XML reader rejects the
// file.
const char namespaces[] = " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                          " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
                          " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                          " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                          " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
                          " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
                          " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                          " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                          " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
                          " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
                          " office:version=\"1.2\"";

// Must be the very first thing in a file, with not even a space before it. The encoding it names
// is the one the toUtf8() calls produce.
const char xmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace

QByteArray OdtParts::mimeType()
{
    // The same type stands in manifestHead() for the package itself, and the two must agree. No
    // line break follows, as the bytes are the type and nothing else.
    return QByteArrayLiteral("application/vnd.oasis.opendocument.text");
}

// The body refers to these styles by style:name, so renaming one here means renaming it there too.
// A name cannot hold a space, so "_20_" stands for it: "Heading_20_2" is shown as "Heading 2".
// "Lahde_20_alku" inherits from "Lahde" and adds only a top margin, which lets a source of several
// paragraphs have one gap above its first. The page is 21 cm wide with margins of 2 cm, leaving
// the 17 cm of textWidthCm; change them together.
QByteArray OdtParts::styles(const QFont& textFont)
{
    const QString family = OdtTextStyles::escaped(textFont.family());
    // Up to four significant digits without trailing zeros: 12 gives "12pt" and 10.5 gives
    // "10.5pt". The font must be sized in points, since pointSizeF() returns -1 for one sized in
    // pixels.
    const QString size = QString::number(textFont.pointSizeF(), 'g', 4) + QStringLiteral("pt");
    // The arg() call at the end belongs to the last literal alone, so the parts joined before it
    // are not searched for place markers.
    return (QLatin1String(xmlDeclaration) + QStringLiteral("<office:document-styles") +
            QLatin1String(namespaces) + QStringLiteral(">\n<office:font-face-decls>") +
            OdtTextStyles::fontFace(textFont.family()) +
            QStringLiteral(
                "</office:font-face-decls>\n<office:styles>\n"
                "<style:default-style style:family=\"paragraph\"><style:text-properties "
                "style:font-name=\"%1\""
                " fo:font-size=\"%2\" fo:language=\"fi\" fo:country=\"FI\"/></style:default-style>\n"
                "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>\n"
                "<style:style style:name=\"Heading_20_2\" style:display-name=\"Heading 2\""
                " style:family=\"paragraph\" style:parent-style-name=\"Standard\""
                " style:next-style-name=\"Standard\" style:default-outline-level=\"2\" style:class=\"text\">"
                "<style:paragraph-properties fo:margin-top=\"12pt\" fo:margin-bottom=\"6pt\""
                " fo:keep-with-next=\"always\"/><style:text-properties fo:font-size=\"14pt\""
                " fo:font-weight=\"bold\" style:font-size-asian=\"14pt\" style:font-weight-asian=\"bold\""
                " style:font-size-complex=\"14pt\" style:font-weight-complex=\"bold\"/></style:style>\n"
                "<style:style style:name=\"Lahde\" style:display-name=\"Lähde\" style:family=\"paragraph\""
                " style:parent-style-name=\"Standard\"><style:text-properties fo:color=\"#444444\"/>"
                "</style:style>\n"
                "<style:style style:name=\"Lahde_20_alku\" style:display-name=\"Lähde alku\""
                " style:family=\"paragraph\" style:parent-style-name=\"Lahde\" "
                "style:next-style-name=\"Lahde\">"
                "<style:paragraph-properties fo:margin-top=\"0.3cm\"/></style:style>\n"
                "<style:style style:name=\"Kuva\" style:family=\"paragraph\" "
                "style:parent-style-name=\"Standard\">"
                "<style:paragraph-properties fo:margin-top=\"0.2cm\" "
                "fo:margin-bottom=\"0.2cm\"/></style:style>\n"
                "</office:styles>\n<office:automatic-styles><style:page-layout style:name=\"Sivu\">"
                "<style:page-layout-properties fo:page-width=\"21cm\" fo:page-height=\"29.7cm\""
                " style:print-orientation=\"portrait\" fo:margin-top=\"2cm\" fo:margin-bottom=\"2cm\""
                " fo:margin-left=\"2cm\" fo:margin-right=\"2cm\"/></style:page-layout>"
                "</office:automatic-styles>\n<office:master-styles><style:master-page style:name=\"Standard\""
                " style:page-layout-name=\"Sivu\"/></office:master-styles>\n</office:document-styles>\n")
                .arg(family, size))
        .toUtf8();
}

// Title and time go in with one arg() call, so a title containing "%2" keeps it. Qt::ISODate gives
// the time to whole seconds.
QByteArray OdtParts::meta(const QString& title, const QDateTime& created)
{
    return (QLatin1String(xmlDeclaration) + QStringLiteral("<office:document-meta") +
            QLatin1String(namespaces) +
            QStringLiteral(
                "><office:meta><meta:generator>Mirvano</meta:generator><dc:title>%1</dc:title>"
                "<meta:creation-date>%2</meta:creation-date></office:meta></office:document-meta>\n")
                .arg(OdtTextStyles::escaped(title), created.toString(Qt::ISODate)))
        .toUtf8();
}

// The automatic styles stand before the body in the file, so the body's text must be converted,
// and its styles known, before this head can be made. Both arguments are inserted as they are and
// must be well-formed XML already.
QByteArray OdtParts::contentHead(const QString& fontFaces, const QString& automaticStyles)
{
    return (QLatin1String(xmlDeclaration) + QStringLiteral("<office:document-content") +
            QLatin1String(namespaces) + QStringLiteral(">\n<office:font-face-decls>\n") + fontFaces +
            QStringLiteral("</office:font-face-decls>\n<office:automatic-styles>\n") + automaticStyles +
            QStringLiteral("</office:automatic-styles>\n<office:body>\n<office:text>\n"))
        .toUtf8();
}

QByteArray OdtParts::contentTail()
{
    return QByteArrayLiteral("</office:text>\n</office:body>\n</office:document-content>\n");
}

QByteArray OdtParts::manifestHead()
{
    // Lists the package itself and its three fixed XML files. Another fixed file in the package
    // would need its own entry here.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
        " manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\""
        " manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>\n"
        " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
        " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
        " <manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>\n");
}

// Only the path is escaped; the media type must already be fit for an attribute, as the constants
// OdtPictures passes are.
QByteArray OdtParts::manifestEntry(const QString& path, const QString& mediaType)
{
    return QStringLiteral(" <manifest:file-entry manifest:full-path=\"%1\" manifest:media-type=\"%2\"/>\n")
        .arg(OdtTextStyles::escaped(path), mediaType)
        .toUtf8();
}

QByteArray OdtParts::manifestTail()
{
    return QByteArrayLiteral("</manifest:manifest>\n");
}

} // namespace mirvano
