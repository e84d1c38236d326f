#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace mirvano::test {

// A word of a PDF as pdftotext finds it: its page (from 1) and its box in points from the
// page's top left corner.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};

struct PdfContent {
    QSizeF pageSize;
    int pageCount = 0;
    QList<PdfWord> words;

    QStringList textOf(int page) const;
    // The first word with this text, or nullptr.
    const PdfWord* find(const QString& text) const;
};

// Reads a PDF with pdftotext -bbox; a failed read fails the running test.
PdfContent readPdf(const QString& file);
// A page drawn in grey levels by pdftoppm.
QImage renderPdfPage(const QString& file, int page, int dotsPerInch = 72);
// Rows of the image in which a dark line runs across most of the width.
int horizontalRules(const QImage& page);
// The bands of rows that hold ink, top to bottom, each with the extent of its ink: the lines of
// a page as the eye sees them, whatever fonts the PDF carries.
QList<QRect> inkBands(const QImage& page);

} // namespace mirvano::test
