#include "printing/richtextprinting.h"

#include "platform/walkprogress.h"
#include "printing/printerpage.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace mirvano {

namespace {

using Line = PrintedText::Line;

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

std::optional<PrintedText> layOutForPrinting(PrinterPage& page, const QTextDocument& text,
                                             const QMargins& marginsTwips, WalkProgress* progress)
{
    const QPointF offset = page.physicalOffset();
    const QSizeF paper = page.paperSize();
    PrintedText printed;
    printed.target = QRectF(QPointF(page.xFromTwips(marginsTwips.left()) - offset.x(),
                                    page.yFromTwips(marginsTwips.top()) - offset.y()),
                            QPointF(paper.width() - page.xFromTwips(marginsTwips.right()) - offset.x(),
                                    paper.height() - page.yFromTwips(marginsTwips.bottom()) - offset.y()));

    // Laid out for the printer on a copy, so the box on the screen keeps its own layout.
    printed.document.reset(text.clone());
    QTextDocument& document = *printed.document;
    document.setDocumentMargin(0);
    document.documentLayout()->setPaintDevice(&page.device());
    document.setTextWidth(printed.target.width());
    // The layout is otherwise finished bit by bit as the event loop runs; pages need all of it.
    // Asking for each paragraph's place lays the text out up to it, so a long text is laid out
    // in steps the progress can follow and stop.
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        static_cast<void>(layout->blockBoundingRect(block));
        if (progress && !progress->reached(block.position()))
            return std::nullopt;
    }
    static_cast<void>(layout->documentSize());
    printed.lines = linesOf(document);
    printed.length = document.characterCount() - 1;
    return printed;
}

PagesPrinted printLaidOut(PrinterPage& page, const PrintedText& text, WalkProgress* progress)
{
    page.printLine(QStringLiteral(" "));
    const std::vector<Line>& lines = text.lines;
    // Pages are counted in characters: each begins with the first character the page before left over.
    const auto startOf = [&](std::size_t line) {
        return line < lines.size() ? lines[line].start : text.length;
    };
    std::size_t firstLine = 0;
    for (;;) {
        const std::size_t nextLine =
            lines.empty() ? 0 : renderPage(page.painter(), *text.document, lines, firstLine, text.target);
        const int next = startOf(nextLine);
        if (next >= text.length || next <= startOf(firstLine))
            return PagesPrinted::All;
        if (progress && !progress->reached(qint64(text.length) + next))
            return PagesPrinted::Cancelled;
        firstLine = nextLine;
        if (!page.newPage())
            return PagesPrinted::PrinterRefused;
        page.printLine(QStringLiteral(" "));
    }
}

} // namespace mirvano
