#pragma once

#include "exchange/cardwriter.h"
#include "printing/printerpage.h"
#include "printing/printstyle.h"

#include <QPainter>
#include <QPdfWriter>

#include <memory>

class QIODevice;

namespace mirvano {

// One PDF document: every card in a style of the print window, each from a new page, laid out as
// a printed card is.
class PdfWriter final : public CardWriter {
public:
    PdfWriter(QIODevice& out, PrintStyle style, const QString& documentTitle);
    ~PdfWriter() override;
    Q_DISABLE_COPY_MOVE(PdfWriter)

    bool writeCard(const ExportedCard& card) override;
    bool finish() override;

private:
    bool begin();

    PrintStyle m_style;
    QPdfWriter m_pdf;
    QPainter m_painter;
    std::unique_ptr<PrinterPage> m_page;
};

} // namespace mirvano
