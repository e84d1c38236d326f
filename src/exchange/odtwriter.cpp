/*
 * Builds an OpenDocument text package card by card. The first writeCard() or finish() runs
 * start(), which opens the package, adds its small fixed entries and makes the spools for the body
 * and the manifest. Each card's XML is appended to the body spool, its picture goes through
 * m_pictures, and the looks of its characters collect in m_styles. Only finish() knows all the
 * styles, so it builds the head then and hands it over together with the spooled body.
 */
#include "exchange/odtwriter.h"

#include "exchange/cardtexts.h"
#include "exchange/odtparts.h"
#include "exchange/odtpictures.h"
#include "exchange/odttext.h"
#include "exchange/zipentrydata.h"
#include "exchange/zipwriter.h"
#include "pictures/divisionlayout.h"

#include <QDateTime>
#include <QTextDocument>

#include <algorithm>

namespace mirvano {

namespace {
// 72 points to an inch of 2.54 cm, about 28.35 points to a centimetre.
constexpr double pointsPerCm = 72 / 2.54;
// The padding of a cell of the table that sets a picture beside its text.
constexpr double cellPaddingCm = 0.1;

// QString::number() uses a decimal point whatever the locale, as ODF lengths need: 0.1 gives
// 0.100cm.
QString cm(double value)
{
    return QString::number(value, 'f', 3) + QStringLiteral("cm");
}

QString points(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("pt");
}

// The divisions that set the picture beside the text, by the shares of the card's own window.
struct SideBySide {
    PictureDivision division;
    // The table style's name, and the stem of its column styles' names, which add .A for the text
    // and .B for the picture.
    const char* style;
};
// A division missing from this table gets no table styles and no side by side layout; one added
// here gets both.
constexpr SideBySide sideBySide[] = {{PictureDivision::Half, "Jako_1_2"},
                                     {PictureDivision::Third, "Jako_1_3"}};

// Scales the text's share of the card layout to the page: a layout that gives text half of
// fullTextWidth yields half of textWidthCm.
double textColumnCm(PictureDivision division)
{
    const CardPictureLayout layout = DivisionLayout::forDivision(division);
    return OdtParts::textWidthCm * layout.textWidth / DivisionLayout::fullTextWidth;
}

// An empty optional equals no division, so a card whose code did not parse gets null. The pointer
// leads into the constant table above and stays valid.
const SideBySide* besideText(const std::optional<PictureDivision>& division)
{
    for (const SideBySide& side : sideBySide) {
        if (division == side.division)
            return &side;
    }
    return nullptr;
}

// The automatic styles every document declares: the picture's frame and the tables of the
// divisions.
QString fixedStyles()
{
    QString xml =
        QStringLiteral(
            "<style:style style:name=\"Kuvakehys\" style:family=\"graphic\"><style:graphic-properties"
            " style:vertical-pos=\"top\" style:vertical-rel=\"baseline\" fo:border=\"none\" "
            "fo:padding=\"0cm\"/>"
            "</style:style>\n"
            "<style:style style:name=\"Jakosolu\" style:family=\"table-cell\"><style:table-cell-properties"
            " style:vertical-align=\"top\" fo:padding=\"%1\" fo:border=\"none\"/></style:style>\n")
            .arg(cm(cellPaddingCm));
    for (const SideBySide& side : sideBySide) {
        const QString name = QLatin1String(side.style);
        const double text = textColumnCm(side.division);
        // The picture's column is what the text's column leaves, so the two add up to the table's
        // width.
        xml += QStringLiteral("<style:style style:name=\"%1\" style:family=\"table\"><style:table-properties"
                              " style:width=\"%2\" table:align=\"left\"/></style:style>\n"
                              "<style:style style:name=\"%1.A\" style:family=\"table-column\">"
                              "<style:table-column-properties style:column-width=\"%3\"/></style:style>\n"
                              "<style:style style:name=\"%1.B\" style:family=\"table-column\">"
                              "<style:table-column-properties style:column-width=\"%4\"/></style:style>\n")
                   .arg(name, cm(OdtParts::textWidthCm), cm(text), cm(OdtParts::textWidthCm - text));
    }
    return xml;
}

// Stands in when the package fails without giving a reason of its own.
QString cannotWrite()
{
    return QStringLiteral("OpenDocument-tiedostoa ei voitu kirjoittaa.");
}
} // namespace

// Touches neither the device nor the folder; that waits for start(). The device is held by
// reference and must outlive the writer.
OdtWriter::OdtWriter(QIODevice& out, QString spoolFolder, QString documentTitle)
    : m_out(out), m_spoolFolder(std::move(spoolFolder)), m_documentTitle(std::move(documentTitle))
{}

// Defined here because the unique_ptr members need their types complete to delete them, and the
// header only declares those types.
OdtWriter::~OdtWriter() = default;

bool OdtWriter::start()
{
    // After a failed start m_zip is still null, so later calls return false without trying to
    // write the fixed entries a second time.
    if (m_started)
        return m_zip != nullptr;
    m_started = true;
    QString reason;
    std::unique_ptr<ZipWriter> zip = ZipWriter::create(m_out, m_spoolFolder, &reason);
    // Each part is made only if the one before it was, so the single test of the last one covers
    // all four.
    std::unique_ptr<ZipEntryData> content =
        zip ? ZipEntryData::create(m_spoolFolder, ZipMethod::Deflated, &reason) : nullptr;
    std::unique_ptr<ZipEntryData> manifest =
        content ? ZipEntryData::create(m_spoolFolder, ZipMethod::Deflated, &reason) : nullptr;
    std::unique_ptr<ZipEntryData> pictures =
        manifest ? ZipEntryData::create(m_spoolFolder, ZipMethod::Stored, &reason) : nullptr;
    if (!pictures)
        return fail(reason);
    // OpenDocument wants the type first and stored, so that it can be read at a fixed place.
    if (!zip->add(QStringLiteral("mimetype"), OdtParts::mimeType(), ZipMethod::Stored) ||
        !zip->add(QStringLiteral("meta.xml"), OdtParts::meta(m_documentTitle, QDateTime::currentDateTime()),
                  ZipMethod::Deflated) ||
        !zip->add(QStringLiteral("styles.xml"), OdtParts::styles(CardTexts::defaultFont()),
                  ZipMethod::Deflated))
        return fail(zip->failure());
    if (!manifest->append(OdtParts::manifestHead()))
        return fail(manifest->failure());
    // The pictures work on the package and manifest objects themselves. The moves below change
    // only who owns them, not where they lie. m_pictures is declared after both in the class, so
    // it is destroyed before them.
    m_pictures = std::make_unique<OdtPictures>(*zip, *manifest, std::move(pictures));
    // The members are set only when every step has succeeded, so a non-null m_zip means the others
    // can be used too.
    m_zip = std::move(zip);
    m_content = std::move(content);
    m_manifest = std::move(manifest);
    return true;
}

// Needs a successful start() before it, since m_content is null until then.
bool OdtWriter::putBody(const QString& xml)
{
    return m_content->append(xml.toUtf8()) || fail(m_content->failure());
}

QString OdtWriter::pictureParagraph(const EmbeddedPicture& picture, int number, double widestPoints)
{
    // Pictures are shrunk but never enlarged: 900 by 600 with 450 allowed becomes 450 by 300
    // points, while 300 by 200 stays as it is.
    const double width = std::min(double(picture.size.width()), widestPoints);
    // The divisor is at least 1, so a picture of no width gives a height of 0 instead of a
    // division by zero.
    const double height = width * picture.size.height() / std::max(1, picture.size.width());
    return QStringLiteral(
               "<text:p text:style-name=\"Kuva\"><draw:frame draw:style-name=\"Kuvakehys\""
               " draw:name=\"Kuva %1\" text:anchor-type=\"as-char\" svg:width=\"%2\" svg:height=\"%3\""
               " draw:z-index=\"0\"><draw:image xlink:href=\"%4\" xlink:type=\"simple\""
               " xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame></text:p>\n")
        .arg(number)
        .arg(points(width), points(height), OdtTextStyles::escaped(picture.path));
}

bool OdtWriter::writeCard(const ExportedCard& card)
{
    if (!start())
        return false;
    QString xml = QStringLiteral("<text:h text:style-name=\"Heading_20_2\" text:outline-level=\"2\">") +
                  OdtText::line(CardTexts::oneLine(card.title)) + QStringLiteral("</text:h>\n");
    QTextDocument textDocument;
    CardTexts::readRich(card.text, textDocument);
    // Naming the runs' styles adds new looks to m_styles, which is why this has to happen before
    // finish() builds the head.
    const QString text =
        OdtText::paragraphs(textDocument, QStringLiteral("Standard"), QStringLiteral("Standard"), m_styles);
    // An empty result does not by itself stop the card; only a text in failure() does. Without a
    // picture the card is written as text alone.
    const std::optional<EmbeddedPicture> picture = m_pictures->embed(card);
    if (!m_pictures->failure().isEmpty())
        return fail(m_pictures->failure());
    const std::optional<PictureDivision> division = PictureDivisionCode::parse(card.division);
    // The side is null without a picture as well as for other divisions, so a card never gets a
    // table with an empty picture cell.
    if (const SideBySide* side = picture ? besideText(division) : nullptr) {
        // Both side paddings of the cell come off the column: 8 cm leaves 7.8 cm, about 221
        // points. This limit takes the place of maxPictureWidth in the table.
        const double pictureColumn = OdtParts::textWidthCm - textColumnCm(side->division) - 2 * cellPaddingCm;
        const QString style = QLatin1String(side->style);
        // The arg() calls apply to the first literal only. The card's text is joined on
        // afterwards, so a %1 typed in it stays as it is.
        xml +=
            QStringLiteral("<table:table table:name=\"Kortti %1\" table:style-name=\"%2\">"
                           "<table:table-column table:style-name=\"%2.A\"/>"
                           "<table:table-column table:style-name=\"%2.B\"/><table:table-row>"
                           "<table:table-cell table:style-name=\"Jakosolu\" office:value-type=\"string\">\n")
                .arg(card.number)
                .arg(style) +
            text +
            QStringLiteral(
                "</table:table-cell>"
                "<table:table-cell table:style-name=\"Jakosolu\" office:value-type=\"string\">\n") +
            pictureParagraph(*picture, card.number, pictureColumn * pointsPerCm) +
            QStringLiteral("</table:table-cell></table:table-row></table:table>\n");
    } else if (picture && division == PictureDivision::Whole) {
        // The picture takes the card's place; its text follows, so nothing is lost.
        xml += pictureParagraph(*picture, card.number, maxPictureWidth) + text;
    } else {
        // Every other case lands here, including an unknown division code: the text first, then
        // the picture if there is one.
        xml += text;
        if (picture)
            xml += pictureParagraph(*picture, card.number, maxPictureWidth);
    }
    // The source is tested as plain text, so formatting that holds no characters adds no empty
    // paragraph.
    if (!CardTexts::plain(card.source).isEmpty()) {
        QTextDocument source;
        CardTexts::readRich(card.source, source);
        xml +=
            OdtText::paragraphs(source, QStringLiteral("Lahde"), QStringLiteral("Lahde_20_alku"), m_styles);
    }
    return putBody(xml);
}

bool OdtWriter::finish()
{
    // Starts here too, so that an export with no cards still gives a whole package.
    if (!start())
        return false;
    if (!m_content->append(OdtParts::contentTail()) || !m_content->close())
        return fail(m_content->failure());
    if (!m_manifest->append(OdtParts::manifestTail()) || !m_manifest->close())
        return fail(m_manifest->failure());
    // The head must wait until the last card is in, because the declarations have to cover every T
    // name used in the body.
    const QByteArray head = OdtParts::contentHead(m_styles.fontFaces(), fixedStyles() + m_styles.styles());
    // The manifest is added after the pictures and the content, when nothing more can be appended
    // to it, and the package is finished last.
    if (!m_zip->add(QStringLiteral("content.xml"), *m_content, head) ||
        !m_zip->add(QStringLiteral("META-INF/manifest.xml"), *m_manifest) || !m_zip->finish())
        return fail(m_zip->failure().isEmpty() ? cannotWrite() : m_zip->failure());
    return true;
}

} // namespace mirvano
