/*
 * Turns a printed PDF into values that a test can compare, with the help of the command line tools
 * pdftotext and pdftoppm. Words and their boxes come from the first, page images from the second,
 * and the last two functions scan such an image row by row. Both tools go through run(), which
 * fails the test on an error and returns no output.
 */
#include "pdfreader.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace mirvano::test {

namespace {
QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started also ends up here, as does one that takes over 60 seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("%1 %2 failed: %3")
                                    .arg(program, arguments.join(' '),
                                         QString::fromLocal8Bit(process.readAllStandardError()))),
                     __FILE__, __LINE__);
        // qFail() records the failure but does not leave the function.
        return {};
    }
    return process.readAllStandardOutput();
}
} // namespace

QStringList PdfContent::textOf(int page) const
{
    QStringList texts;
    for (const PdfWord& word : words) {
        if (word.page == page)
            texts << word.text;
    }
    return texts;
}

// The pointer leads into `words` and is valid only while that list lives unchanged.
const PdfWord* PdfContent::find(const QString& text) const
{
    for (const PdfWord& word : words) {
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

PdfContent readPdf(const QString& file)
{
    PdfContent content;
    QXmlStreamReader xml(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            // Counted at the page's start tag, so the words inside get their page number, from 1.
            // The page size kept is that of the last page.
            ++content.pageCount;
            content.pageSize = QSizeF(a.value("width").toDouble(), a.value("height").toDouble());
        } else if (xml.name() == QLatin1String("word")) {
            const QRectF box(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                             QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
            content.words << PdfWord{content.pageCount, xml.readElementText(), box};
        }
    }
    return content;
}

QImage renderPdfPage(const QString& file, int page, int dotsPerInch)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    // With -singlefile the output is named just "page.pgm", without a page number.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-gray"), QStringLiteral("-f"),
         number, QStringLiteral("-l"), number, QStringLiteral("-singlefile"), file, prefix});
    // The image is loaded before `dir` goes out of scope and deletes the file.
    return QImage(prefix + QStringLiteral(".pgm"));
}

int horizontalRules(const QImage& page)
{
    int rules = 0;
    bool inRule = false;
    for (int y = 0; y < page.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
        // More than half the row must be dark: at least 301 of 600 pixels.
        const bool rule = dark > page.width() / 2;
        if (rule && !inRule)
            ++rules;
        // Adjoining dark rows are one rule, so a line three rows thick counts once.
        inRule = rule;
    }
    return rules;
}

QList<QRect> inkBands(const QImage& page)
{
    QList<QRect> bands;
    QRect band;
    for (int y = 0; y < page.height(); ++y) {
        int left = -1;
        int right = -1;
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 160) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        if (left >= 0) {
            // The band grows to cover each row's ink: 5 to 20 and then 8 to 30 give 5 to 30, a
            // width of 26. A row without ink ends it.
            band = band.isNull() ? QRect(left, y, right - left + 1, 1)
                                 : band.united(QRect(left, y, right - left + 1, 1));
        } else if (!band.isNull()) {
            bands << band;
            band = QRect();
        }
    }
    // Ink in the last row has no blank row after it to close the band.
    if (!band.isNull())
        bands << band;
    return bands;
}

} // namespace mirvano::test
