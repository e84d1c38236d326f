#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace mirvano {

// The page a job draws on, as a line printer sees it: a current position that starts at the top
// left corner of the printable area and moves down a line with every printed line. Lengths are
// device pixels, measured from the printable area's origin unless said otherwise.
class PrinterPage final {
public:
    PrinterPage(QPainter& painter, QPagedPaintDevice& device);

    QPainter& painter() { return m_painter; }
    QPagedPaintDevice& device() { return m_device; }

    qreal xFromTwips(qreal twips) const;
    qreal yFromTwips(qreal twips) const;
    // The whole sheet, and the edges the printer cannot print on (left and top).
    QSizeF paperSize() const;
    QPointF physicalOffset() const;
    QSizeF printableSize() const;
    qreal currentY() const { return m_currentY; }

    // Prints plain text at the current position in the printer's font, each line of it on a line
    // of its own, and moves to the start of the next line.
    void printLine(const QString& text);
    // A line across the printable width 10 twips below the current position, which moves to it.
    void drawRule();
    // Starts the next sheet of the job; the current position goes back to the top.
    bool newPage();

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    QFont m_font;
    qreal m_currentY = 0;
};

} // namespace mirvano
