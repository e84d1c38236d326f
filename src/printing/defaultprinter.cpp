#include "printing/defaultprinter.h"

#include "printing/printqueue.h"

#include <QPrinter>

namespace mirvano {

std::unique_ptr<PrintTarget> DefaultPrinter::find()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return nullptr;
    return std::make_unique<DefaultPrinter>(printer);
}

DefaultPrinter::DefaultPrinter(const QPrinterInfo& printer) : m_info(printer) {}

DefaultPrinter::~DefaultPrinter() = default;

QPagedPaintDevice* DefaultPrinter::beginJob(const QString& documentName)
{
    m_job = std::make_unique<QPrinter>(m_info, QPrinter::HighResolution);
    if (!m_job->isValid())
        return nullptr;
    m_job->setDocName(documentName);
    return m_job.get();
}

bool DefaultPrinter::endJob()
{
    const bool sent =
        m_job && m_job->printerState() != QPrinter::Error && m_job->printerState() != QPrinter::Aborted;
    m_job.reset();
    return sent;
}

QString DefaultPrinter::name() const
{
    return m_info.description().isEmpty() ? m_info.printerName() : m_info.description();
}

QueueState DefaultPrinter::queueState() const
{
    return queueStateOf(m_info.printerName());
}

} // namespace mirvano
