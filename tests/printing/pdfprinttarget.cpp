/*
 * Runs print jobs one at a time into numbered PDF files; m_job holds the open printer from
 * beginJob() until endJob() or abortJob().
 */
#include "pdfprinttarget.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>

namespace mirvano::test {

PdfPrintTarget::PdfPrintTarget(const QString& folder, const QMarginsF& unprintableMillimetres,
                               const QPageSize& paper)
    : m_folder(folder), m_unprintable(unprintableMillimetres), m_paper(paper)
{}

PdfPrintTarget::~PdfPrintTarget() = default;

QPagedPaintDevice* PdfPrintTarget::beginJob(const QString& documentName)
{
    // Counted from the kept files, so an aborted job's number is used again.
    const int job = int(m_files.size()) + 1;
    if (m_refuseFrom > 0 && job >= m_refuseFrom)
        return nullptr;
    m_job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_job->setOutputFormat(QPrinter::PdfFormat);
    const QString file = m_folder + QStringLiteral("/job-%1.pdf").arg(job);
    m_job->setOutputFileName(file);
    m_job->setPageLayout(QPageLayout(m_paper, QPageLayout::Portrait, m_unprintable, QPageLayout::Millimeter));
    m_job->setDocName(documentName);
    m_files << file;
    m_names << documentName;
    return m_job.get();
}

bool PdfPrintTarget::endJob()
{
    // The state is read before reset() destroys the printer; with no job open the result is false.
    const bool sent = m_job && m_job->printerState() != QPrinter::Error;
    m_job.reset();
    return sent;
}

void PdfPrintTarget::abortJob()
{
    // The printer goes first, so that it is done with the file before the removal.
    m_job.reset();
    QFile::remove(m_files.takeLast());
    m_names.removeLast();
}

} // namespace mirvano::test
