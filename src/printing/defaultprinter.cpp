/*
 * Draws each job into a temporary PDF and queues that file under the printer's name. beginJob()
 * creates the spool file and the QPrinter writing to it; endJob() or abortJob() then releases
 * both, so one job is held at a time. The caller must have ended its painter before either call,
 * since the device is destroyed there.
 */
#include "printing/defaultprinter.h"

#include "printing/printqueue.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryFile>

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
    m_spool = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/mirvano-XXXXXX.pdf"));
    m_job = std::make_unique<QPrinter>(m_info, QPrinter::HighResolution);
    // Opening the temporary file is what creates it and settles its name, which
    // setOutputFileName() needs below.
    if (!m_spool->open() || !m_job->isValid()) {
        abortJob();
        return nullptr;
    }
    // The printer's own paper and unprintable edges, drawn into the spool file.
    const QPageLayout layout = m_job->pageLayout();
    // The layout was read while the object still stood for the real printer; it is put back after
    // the switch to PDF, which could otherwise leave other paper or margins in force.
    m_job->setOutputFormat(QPrinter::PdfFormat);
    m_job->setPageLayout(layout);
    m_job->setOutputFileName(m_spool->fileName());
    m_job->setDocName(documentName);
    m_documentName = documentName;
    return m_job.get();
}

bool DefaultPrinter::endJob()
{
    // The state must be read before the printer object is destroyed. With no job begun this is
    // false, and the && below then keeps the null spool file from being used.
    const bool drawn = m_job && m_job->printerState() != QPrinter::Error;
    m_job.reset();
    const bool sent = drawn && printFileOn(m_info.printerName(), m_spool->fileName(), m_documentName);
    // Destroying the temporary file removes it from disk, so this waits until printFileOn() has
    // returned.
    m_spool.reset();
    return sent;
}

void DefaultPrinter::abortJob()
{
    m_job.reset();
    m_spool.reset();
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
