/*
 * Exports cards as OpenDocument text and examines the result at three depths. The zip is opened to
 * check its parts, their order and the manifest; LibreOffice converts the document to a flat XML
 * file, from which the formatting it understood is gathered; and content.xml is searched as text
 * for the place and size of the picture. A last test skips the export and compares the paragraphs
 * made from a small text document with the exact XML. Tests that need LibreOffice are skipped
 * where it is not installed.
 */
#include "exchange/odttext.h"
#include "exchange/odttextstyles.h"
#include "exchangefixtures.h"
#include "searchfixtures.h"
#include "testenvironment.h"
#include "testmain.h"
#include "zipreading.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamReader>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// What LibreOffice made of a document: the character properties of each span's text, the
// headings and the pictures it holds.
struct ReadDocument {
    // A list and not a hash, because the same text may stand in more than one span and the order
    // of the document is kept.
    QList<std::pair<QString, QHash<QString, QString>>> spans;
    QStringList headings;
    int embeddedPictures = 0;
};

// The document as LibreOffice reads it, saved again by it as a flat OpenDocument file.
std::optional<ReadDocument> readByLibreOffice(const QString& document, const QString& outFolder)
{
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fodt"),
                   QStringLiteral("--outdir"), outFolder, document});
    if (!soffice.waitForFinished(180000) || soffice.exitCode() != 0)
        return std::nullopt;
    const QByteArray flat = contentsOf(outFolder + QLatin1Char('/') + QFileInfo(document).completeBaseName() +
                                       QStringLiteral(".fodt"));
    // The converter may end without an error and still write nothing, so the output itself is
    // checked too.
    if (flat.isEmpty())
        return std::nullopt;
    // Spans are stored with the name of their style and joined to its properties only after the
    // whole document is read, so it does not matter where a style is defined.
    QHash<QString, QHash<QString, QString>> styles;
    QList<std::pair<QString, QString>> spanStyles;
    ReadDocument read;
    QXmlStreamReader xml(flat);
    // The style last opened. Text properties are nested inside their style, so this is the one
    // they belong to.
    QString style;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.qualifiedName().toString();
        if (name == QLatin1String("style:style")) {
            style = xml.attributes().value(QStringLiteral("style:name")).toString();
        } else if (name == QLatin1String("style:text-properties")) {
            // Stored under the name with its prefix, as in fo:font-weight, which is how the tests
            // ask for it.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                styles[style].insert(attribute.qualifiedName().toString(), attribute.value().toString());
        } else if (name == QLatin1String("text:span")) {
            // The attributes are taken first, because reading the element's text moves the reader
            // on to its end tag and they would be gone. A span inside this one is folded into its
            // text and gets no entry of its own.
            const QString spanStyle = xml.attributes().value(QStringLiteral("text:style-name")).toString();
            spanStyles << std::pair{xml.readElementText(QXmlStreamReader::IncludeChildElements), spanStyle};
        } else if (name == QLatin1String("text:h")) {
            // Only headings of the second level count as card titles here.
            if (xml.attributes().value(QStringLiteral("text:outline-level")) == QLatin1String("2"))
                read.headings << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QLatin1String("office:binary-data")) {
            // The picture's data is text in the flat file, so an element with nothing but white
            // space holds no picture.
            read.embeddedPictures += xml.readElementText().trimmed().isEmpty() ? 0 : 1;
        }
    }
    // The loop also ends when the XML is broken, so without this a document cut short would pass
    // as a short one.
    if (xml.hasError())
        return std::nullopt;
    // A style that was never defined, or has no text properties, gives an empty set.
    for (const auto& [text, spanStyle] : spanStyles)
        read.spans << std::pair{text, styles.value(spanStyle)};
    return read;
}

// Takes the first span that holds the word. A word outside any span gives an empty set, just as
// one in a plain span does, so the lack of a property says little unless another check has found
// the span.
QHash<QString, QString> propertiesOf(const ReadDocument& document, const QString& word)
{
    for (const auto& [text, properties] : document.spans) {
        if (text.contains(word))
            return properties;
    }
    return {};
}

// Keeps the order of the entries in the zip, which the test compares as well.
QStringList namesOf(const ReadZip& zip)
{
    QStringList names;
    for (const ReadEntry& entry : zip.entries)
        names << entry.name;
    return names;
}

// The first value of a length attribute after from, in points; -1 when there is none.
double pointsAfter(const QString& xml, qsizetype from, const QString& attribute)
{
    // Only points and centimetres are understood. The search runs on past the element it starts
    // in, so from has to stand at or just before the one wanted.
    const QRegularExpression length(attribute + QStringLiteral("=\"([0-9.]+)(pt|cm)\""));
    // A failed indexOf gives -1, which would count from the end of the text; it is raised to 0.
    const QRegularExpressionMatch match = length.match(xml, std::max<qsizetype>(from, 0));
    if (!match.hasMatch())
        return -1;
    const double value = match.captured(1).toDouble();
    // An inch is 2.54 cm or 72 points, so 2.54 cm gives 72.
    return match.captured(2) == QLatin1String("cm") ? value * 72 / 2.54 : value;
}
} // namespace

// The OpenDocument text as a zip, as LibreOffice reads it, and its pictures' places.
class TestOdtExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_files = std::make_unique<ExchangeFiles>();
        QVERIFY(!m_files->cardFile.isEmpty());
        m_target = m_files->env.path(QStringLiteral("kortit.odt"));
        m_unpacked = m_files->env.path(QStringLiteral("purettu"));
    }

    void theZipHoldsTheTypeFirstAndEveryPartOnce()
    {
        QCOMPARE(exportCards(m_files->cardFile, ExportFormat::Odt, m_target).result,
                 ExportOutcome::Result::Written);
        // A zip's first entry has a header of 30 bytes, then its name, then its data. The name
        // mimetype takes 8 bytes and the type 39, which makes the 47 compared here.
        const QByteArray bytes = contentsOf(m_target);
        // The type stored first, readable at its fixed place.
        QCOMPARE(bytes.mid(30, 47), QByteArray("mimetypeapplication/vnd.oasis.opendocument.text"));
        const std::optional<ReadZip> zip = readZip(m_target, m_unpacked);
        QVERIFY(zip);
        QVERIFY(zip->sound);
        // An exact list, so it shows the order, that no part is missing and that none is written
        // twice.
        QCOMPARE(namesOf(*zip), (QStringList{"mimetype", "meta.xml", "styles.xml", "Pictures/kuva2.png",
                                             "content.xml", "META-INF/manifest.xml"}));
        // Method 0 is stored, not compressed. With no extra field either, the type begins at byte
        // 38, after 30 of header and 8 of name, where other programs look for it.
        QCOMPARE(zip->entries[0].method, 0);
        QCOMPARE(zip->entries[0].extraBytes, 0);
        QVERIFY(unzipTestsSound(m_target));
        const QString manifest =
            QString::fromUtf8(contentsOf(m_unpacked + QStringLiteral("/META-INF/manifest.xml")));
        for (const char* part : {"content.xml", "styles.xml", "meta.xml"})
            QVERIFY2(manifest.contains(QStringLiteral("manifest:full-path=\"%1\"").arg(QLatin1String(part))),
                     part);
        // Path and type are matched as one string, so the type is known to belong to this picture;
        // it also fixes the order of the two attributes.
        QVERIFY(manifest.contains(
            QStringLiteral("manifest:full-path=\"Pictures/kuva2.png\" manifest:media-type=\"image/png\"")));
        // The document's title is the card file's name without its ending.
        QVERIFY(QString::fromUtf8(contentsOf(m_unpacked + QStringLiteral("/meta.xml")))
                    .contains(QStringLiteral("<dc:title>kortit</dc:title>")));
        // The picture as its file holds it.
        QCOMPARE(contentsOf(m_unpacked + QStringLiteral("/Pictures/kuva2.png")),
                 contentsOf(m_files->env.path(QStringLiteral("talo kuva.png"))));
    }

    void libreOfficeKeepsTheFormattingAndThePicture()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QCOMPARE(exportCards(m_files->cardFile, ExportFormat::Odt, m_target).result,
                 ExportOutcome::Result::Written);
        const QString out = m_files->env.path(QStringLiteral("luettu"));
        QVERIFY(QDir().mkpath(out));
        const std::optional<ReadDocument> read = readByLibreOffice(m_target, out);
        QVERIFY(read);
        // The third title is full of characters that mean something in XML or Markdown and must
        // come back unchanged. The list also checks the order of the cards.
        QCOMPARE(read->headings, (QStringList{"Ensimmäinen", "Kuvallinen", "<b>Erikoinen</b> & *tähti*"}));
        QCOMPARE(read->embeddedPictures, 1);
        // The loop's variable holds a word of the text, not a card; both words must be bold.
        for (const QString& card : {QStringLiteral("lihava"), QStringLiteral("vahva")})
            QCOMPARE(propertiesOf(*read, card).value(QStringLiteral("fo:font-weight")),
                     QStringLiteral("bold"));
        QCOMPARE(propertiesOf(*read, QStringLiteral("kursiivi")).value(QStringLiteral("fo:font-style")),
                 QStringLiteral("italic"));
        QCOMPARE(propertiesOf(*read, QStringLiteral("alleviivattu"))
                     .value(QStringLiteral("style:text-underline-style")),
                 QStringLiteral("solid"));
        QCOMPARE(propertiesOf(*read, QStringLiteral("punainen")).value(QStringLiteral("fo:color")),
                 QStringLiteral("#ff0000"));
        // One run that sets both font and size, so neither may push the other out.
        const QHash<QString, QString> courier = propertiesOf(*read, QStringLiteral("courier"));
        QCOMPARE(courier.value(QStringLiteral("fo:font-size")), QStringLiteral("16pt"));
        QVERIFY2(courier.value(QStringLiteral("style:font-name")).contains(QStringLiteral("Courier New")),
                 qPrintable(courier.value(QStringLiteral("style:font-name"))));
        // What the card did not set stays plain.
        QVERIFY(!propertiesOf(*read, QStringLiteral("kursiivi")).contains(QStringLiteral("fo:font-weight")));
    }

    // The picture beside, above or below the text by the card's division, no wider than its place.
    void thePictureIsLaidOutByTheDivision_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("table");
        // Whether the picture comes before the card's text in the document; beside the text it
        // stands in the second column and so comes after it.
        QTest::addColumn<bool>("beforeText");
        // A negative width means that it is worked out later from the column's width in the
        // document.
        QTest::addColumn<double>("widthPoints");
        QTest::newRow("half, beside")
            << QStringLiteral("1/2") << 40 << QStringLiteral("Jako_1_2") << false << 40.0;
        // As wide as its column less the cell's padding.
        QTest::newRow("third, beside, wide")
            << QStringLiteral("1/3") << 900 << QStringLiteral("Jako_1_3") << false << -1.0;
        // A picture of 40 pixels keeps 40 points, while one of 900 is cut down to 450.
        QTest::newRow("whole, above") << QStringLiteral("1/1") << 900 << QString() << true << 450.0;
        QTest::newRow("none, below") << QStringLiteral("ei") << 40 << QString() << false << 40.0;
    }
    void thePictureIsLaidOutByTheDivision()
    {
        QFETCH(QString, division);
        QFETCH(int, pixels);
        QFETCH(QString, table);
        QFETCH(bool, beforeText);
        QFETCH(double, widthPoints);
        // Twice as wide as it is high, so the height expected below is half the width. It is saved
        // over the picture the card already names.
        QImage picture(pixels, pixels / 2, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QVERIFY(picture.save(m_files->env.path(QStringLiteral("talo kuva.png"))));
        // The division is written straight into card 2's row before the export reads it.
        QVERIFY(execAsAnotherProgram(m_files->cardFile, "UPDATE tietoa SET Temp1 = ? WHERE rowid = 2",
                                     {division}));
        QCOMPARE(exportCards(m_files->cardFile, ExportFormat::Odt, m_target).result,
                 ExportOutcome::Result::Written);
        QVERIFY(readZip(m_target, m_unpacked));
        const QString content = QString::fromUtf8(contentsOf(m_unpacked + QStringLiteral("/content.xml")));
        const QString image = QStringLiteral("xlink:href=\"Pictures/kuva2.png\"");
        // Places in content.xml stand for the order on the page: the smaller one comes first.
        const qsizetype text = content.indexOf(QStringLiteral("talo"));
        QVERIFY(content.contains(image) && text > 0);
        QCOMPARE(content.indexOf(image) < text, beforeText);
        // Above and below need no columns, so the card must be laid out without a table.
        if (table.isEmpty()) {
            QVERIFY(!content.contains(QStringLiteral("<table:table ")));
        } else {
            const qsizetype start = content.indexOf(
                QStringLiteral("<table:table table:name=\"Kortti 2\" table:style-name=\"%1\"").arg(table));
            const qsizetype end = content.indexOf(QStringLiteral("</table:table>"));
            // Start, text, picture, end: both lie inside the table, the text in the earlier cell
            // and the picture in the later.
            QVERIFY(start >= 0 && start < text && text < content.indexOf(image) &&
                    content.indexOf(image) < end);
            // Column B holds the picture. Its width is read from its style, and 0.2 cm of padding,
            // about 5.67 points, is taken off.
            if (widthPoints < 0)
                widthPoints = pointsAfter(content, content.indexOf(QStringLiteral("\"%1.B\"").arg(table)),
                                          QStringLiteral("style:column-width")) -
                              0.2 * 72 / 2.54;
        }
        // Searched backwards from the picture, since the frame that holds it opens before the
        // link.
        const qsizetype frame = content.lastIndexOf(QStringLiteral("<draw:frame"), content.indexOf(image));
        const double width = pointsAfter(content, frame, QStringLiteral("svg:width"));
        // Lengths are written as decimal text and some are converted from centimetres, so a
        // hundredth of a point is allowed for rounding.
        QVERIFY2(qAbs(width - widthPoints) < 0.01, qPrintable(QString::number(width)));
        QVERIFY(qAbs(pointsAfter(content, frame, QStringLiteral("svg:height")) - width / 2) < 0.01);
    }

    // A picture in a format LibreOffice may not read goes in as PNG.
    void anotherFormatIsEmbeddedAsPng()
    {
        QImage picture(30, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString ppm = m_files->env.path(QStringLiteral("kuva.ppm"));
        QVERIFY(picture.save(ppm, "PPM"));
        // Card 2 is pointed at the new file by its full path.
        QVERIFY(execAsAnotherProgram(m_files->cardFile, "UPDATE tietoa SET Kuva = ? WHERE rowid = 2", {ppm}));
        QCOMPARE(exportCards(m_files->cardFile, ExportFormat::Odt, m_target).result,
                 ExportOutcome::Result::Written);
        QVERIFY(readZip(m_target, m_unpacked));
        // The format is given, so a file that only has the ending of a PNG would not load.
        const QImage embedded(m_unpacked + QStringLiteral("/Pictures/kuva2.png"), "PNG");
        // The size and one pixel inside show that the picture was converted whole and kept its
        // colour.
        QCOMPARE(embedded.size(), picture.size());
        QCOMPARE(embedded.pixelColor(5, 5), QColor(Qt::red));
    }

    // Spaces XML would fold, tabs and line breaks keep their places, within and across runs.
    void spacesTabsAndBreaksAreKept()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        // XML readers fold repeated spaces and drop those at the start of a paragraph. The two at
        // the start become one element with a count of 2, and of the two in the middle the second
        // becomes an element.
        cursor.insertText(QStringLiteral("  kaksi  väliä\tsarake") + QChar(QChar::LineSeparator) +
                          QStringLiteral("<&>"));
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral(" lihava "), bold);
        // The bold run ends in a space and this one begins with one. Looked at alone neither needs
        // care, but together they would fold, so the second must become an element.
        cursor.insertText(QStringLiteral(" perään "), QTextCharFormat());
        // Leaves an empty second paragraph, which must still be written out, or blank lines
        // between paragraphs would vanish.
        cursor.insertBlock();
        // Filled while the paragraphs are made: the bold run is given the name T1 there, and the
        // definition can be asked for only afterwards.
        OdtTextStyles styles;
        // The expected text shows which name goes where: the first paragraph takes E and the one
        // after it P. Plain runs get no span, so the bold one alone has a style.
        QCOMPARE(OdtText::paragraphs(document, QStringLiteral("P"), QStringLiteral("E"), styles),
                 QStringLiteral(
                     "<text:p text:style-name=\"E\"><text:s text:c=\"2\"/>kaksi <text:s/>väliä"
                     "<text:tab/>sarake<text:line-break/>&lt;&amp;&gt;<text:span text:style-name=\"T1\">"
                     " lihava </text:span><text:s/>perään </text:p>\n"
                     "<text:p text:style-name=\"P\"></text:p>\n"));
        // A span that names a style without a definition would lose its formatting, so T1 must be
        // defined too.
        QVERIFY(styles.styles().contains(QStringLiteral("style:name=\"T1\"")));
    }

private:
    std::unique_ptr<ExchangeFiles> m_files;
    QString m_target;
    // Where a test unpacks the zip to read its parts as ordinary files.
    QString m_unpacked;
};

MIRVANO_TEST_MAIN(TestOdtExport)
#include "tst_odtexport.moc"
