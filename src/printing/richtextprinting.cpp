#include "printing/richtextprinting.h"

#include "printing/printerpage.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace mirvano {

namespace {

struct Line {
    qreal top = 0;
    qreal bottom = 0;
    // Position of its first character in the plain text.
    int start = 0;
};

std::vector<Line> linesOf(const QTextDocument& document)
{
    std::vector<Line> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        const qreal blockTop = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = blockTop + line.y();
            lines.push_back(Line{top, top + line.height(), block.position() + line.textStart()});
        }
    }
    return lines;
}

// Draws the lines from `from` on that fit in the target whole; returns the first line left over.
// A line taller than the target gets a page of its own, cut at the foot, so that the text after
// it is printed too.
std::size_t renderPage(QPainter& painter, const QTextDocument& document, const std::vector<Line>& lines,
                       std::size_t from, const QRectF& target)
{
    const qreal pageTop = lines[from].top;
    std::size_t end = from;
    while (end < lines.size() && lines[end].bottom <= pageTop + target.height())
        ++end;
    if (end == from)
        ++end;

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // Half a device pixel inside at the top and the bottom: the lines before and after touch the
    // page's lines and would be drawn too.
    const qreal height = std::min(lines[end - 1].bottom - pageTop, target.height());
    context.clip = QRectF(0, pageTop + 0.5, target.width(), height - 1);
    painter.save();
    painter.translate(target.left(), target.top() - pageTop);
    painter.setClipRect(context.clip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    return end;
}

} // namespace

bool printRichText(PrinterPage& page, const QTextDocument& text, const QMargins& marginsTwips)
{
    page.printLine(QStringLiteral(" "));
    const QPointF offset = page.physicalOffset();
    const QSizeF paper = page.paperSize();
    const QRectF target(QPointF(page.xFromTwips(marginsTwips.left()) - offset.x(),
                                page.yFromTwips(marginsTwips.top()) - offset.y()),
                        QPointF(paper.width() - page.xFromTwips(marginsTwips.right()) - offset.x(),
                                paper.height() - page.yFromTwips(marginsTwips.bottom()) - offset.y()));

    // Laid out for the printer on a copy, so the box on the screen keeps its own layout.
    const std::unique_ptr<QTextDocument> document(text.clone());
    document->setDocumentMargin(0);
    document->documentLayout()->setPaintDevice(&page.device());
    document->setTextWidth(target.width());
    // The layout is otherwise finished bit by bit as the event loop runs; pages need all of it.
    document->documentLayout()->documentSize();
    const std::vector<Line> lines = linesOf(*document);
    const int length = document->characterCount() - 1;

    // Pages are counted in characters: each begins with the first character the page before left over.
    const auto startOf = [&](std::size_t line) { return line < lines.size() ? lines[line].start : length; };
    std::size_t firstLine = 0;
    for (;;) {
        const std::size_t nextLine =
            lines.empty() ? 0 : renderPage(page.painter(), *document, lines, firstLine, target);
        const int next = startOf(nextLine);
        if (next >= length || next <= startOf(firstLine))
            return true;
        firstLine = nextLine;
        if (!page.newPage())
            return false;
        page.printLine(QStringLiteral(" "));
    }
}

} // namespace mirvano
