/*
 * Draws plain lines and rules down a page and converts twips and paper measures to device units.
 * printLine() and drawRule() share m_currentY, the next free height from the top of the printable
 * area, and newPage() sets it back to 0. Neither breaks the page by itself. The measuring methods
 * use the device alone and work before the painter has begun; the drawing ones need it active.
 */
#include "printing/printerpage.h"

#include "platform/twips.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

namespace mirvano {

namespace {
// The plain lines use the desktop's ordinary font at a size that reads well on paper.
constexpr qreal printerFontPoints = 10;
constexpr int ruleGapTwips = 10;

QFont printerFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(printerFontPoints);
    return font;
}
} // namespace

// Binding the font to the device makes its point size resolve at the printer's resolution, not the
// screen's.
PrinterPage::PrinterPage(QPainter& painter, QPagedPaintDevice& device)
    : m_painter(painter), m_device(device), m_font(printerFont(), &device)
{}

qreal PrinterPage::xFromTwips(qreal twips) const
{
    return twips * m_device.logicalDpiX() / Twips::perInch;
}

// Kept apart from xFromTwips() because a printer's two resolutions may differ. At 600 DPI, 1440
// twips give 600 units.
qreal PrinterPage::yFromTwips(qreal twips) const
{
    return twips * m_device.logicalDpiY() / Twips::perInch;
}

QSizeF PrinterPage::paperSize() const
{
    const QSizeF inches = m_device.pageLayout().fullRect(QPageLayout::Inch).size();
    return {inches.width() * m_device.logicalDpiX(), inches.height() * m_device.logicalDpiY()};
}

// The distance from the paper's corner to the printable area's: an unprintable edge of a quarter
// inch at 600 DPI gives 150 units.
QPointF PrinterPage::physicalOffset() const
{
    const QPointF inches = m_device.pageLayout().paintRect(QPageLayout::Inch).topLeft();
    return {inches.x() * m_device.logicalDpiX(), inches.y() * m_device.logicalDpiY()};
}

QSizeF PrinterPage::printableSize() const
{
    const QSizeF inches = m_device.pageLayout().paintRect(QPageLayout::Inch).size();
    return {inches.width() * m_device.logicalDpiX(), inches.height() * m_device.logicalDpiY()};
}

void PrinterPage::printLine(const QString& text)
{
    // The pair \r\n is tried first, so it counts as one break and not as two with an empty line
    // between.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]"));
    const QFontMetricsF metrics(m_font, &m_device);
    m_painter.save();
    m_painter.setFont(m_font);
    m_painter.setPen(Qt::black);
    // Splitting an empty text still yields one empty line, so an empty title or source takes up
    // its height.
    for (const QString& line : text.split(lineBreak)) {
        // drawText() places the baseline at the given point; adding the ascent puts the top of the
        // line at m_currentY.
        m_painter.drawText(QPointF(0, m_currentY + metrics.ascent()), line);
        m_currentY += metrics.lineSpacing();
    }
    m_painter.restore();
}

void PrinterPage::drawRule()
{
    // The gap is added above the rule alone; what follows starts at the rule's own height.
    m_currentY += yFromTwips(ruleGapTwips);
    m_painter.save();
    // Half a point wide, whatever the printer's resolution.
    m_painter.setPen(QPen(Qt::black, xFromTwips(Twips::perInch / 144.0)));
    m_painter.drawLine(QPointF(0, m_currentY), QPointF(printableSize().width(), m_currentY));
    m_painter.restore();
}

bool PrinterPage::newPage()
{
    // The position is reset whether or not the device manages to start a page; the caller learns
    // of failure from the result.
    m_currentY = 0;
    return m_device.newPage();
}

} // namespace mirvano
