/*
 * Draws cards into a PDF with the same layout and drawing code that prints them. begin() opens the
 * painter when it is first needed and sets m_page, which from then on marks that a page is open.
 * Each card is laid out first and then printed in the chosen style, and finish() ends the painter.
 */
#include "exchange/pdfwriter.h"

#include "exchange/cardtexts.h"
#include "printing/cardprinting.h"

#include <QPageSize>
#include <QTextDocument>

namespace mirvano {

namespace {
// As fine as a printer's page, a little coarser than QPdfWriter's own 1200.
constexpr int dotsPerInch = 600;

QString cannotWrite()
{
    return QStringLiteral("PDF-tiedostoa ei voitu kirjoittaa.");
}
} // namespace

PdfWriter::PdfWriter(QIODevice& out, PrintStyle style, const QString& documentTitle)
    : m_style(style), m_pdf(&out)
{
    m_pdf.setTitle(documentTitle);
    m_pdf.setCreator(QStringLiteral("Mirvano"));
    m_pdf.setResolution(dotsPerInch);
    m_pdf.setPageSize(QPageSize(QPageSize::A4));
    m_pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// Ends a painting that finish() did not, while the page and the PDF device still exist.
PdfWriter::~PdfWriter()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PdfWriter::begin()
{
    if (m_page)
        return true;
    if (!m_painter.begin(&m_pdf))
        return fail(cannotWrite());
    m_page = std::make_unique<PrinterPage>(m_painter, m_pdf);
    return true;
}

bool PdfWriter::writeCard(const ExportedCard& card)
{
    // Read before begin() sets m_page. Opening the painter already gives the first page, so only
    // later cards ask for a new one; otherwise the document would open with an empty page.
    const bool first = !m_page;
    if (!begin())
        return false;
    if (!first && !m_page->newPage())
        return fail(cannotWrite());
    QTextDocument body;
    CardTexts::readRich(card.text, body);
    const PrintedCard printed{CardTexts::plain(card.title), CardTexts::plain(card.source), body};
    const std::optional<PrintedText> laidOut = layOutCardBody(*m_page, printed, nullptr);
    if (!laidOut || printStyledCard(*m_page, printed, m_style, *laidOut, nullptr) != PagesPrinted::All)
        return fail(cannotWrite());
    return true;
}

bool PdfWriter::finish()
{
    // No cards: one empty page, so the file is a PDF all the same.
    if (!begin())
        return false;
    return m_painter.end() || fail(cannotWrite());
}

} // namespace mirvano
