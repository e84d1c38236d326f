#pragma once

#include "printing/printtarget.h"

#include <QMarginsF>
#include <QPageSize>
#include <QStringList>

#include <memory>

class QPrinter;

namespace mirvano::test {

// A printer that writes each job to a PDF file of its own (job-1.pdf, job-2.pdf, ...) on paper
// (A4 unless given) whose edges, as on a real printer, cannot be printed on.
class PdfPrintTarget final : public PrintTarget {
public:
    PdfPrintTarget(const QString& folder, const QMarginsF& unprintableMillimetres,
                   const QPageSize& paper = QPageSize(QPageSize::A4));
    ~PdfPrintTarget() override;
    Q_DISABLE_COPY_MOVE(PdfPrintTarget)

    QPagedPaintDevice* beginJob(const QString& documentName) override;
    bool endJob() override;
    void abortJob() override;
    QString name() const override { return QStringLiteral("PDF-testi"); }
    QueueState queueState() const override { return m_queueState; }

    void setQueueState(QueueState state) { m_queueState = state; }
    // The job from which on the printer refuses to begin jobs (0: never).
    void refuseFromJob(int job) { m_refuseFrom = job; }
    QStringList files() const { return m_files; }
    QStringList documentNames() const { return m_names; }

private:
    QString m_folder;
    QMarginsF m_unprintable;
    QPageSize m_paper;
    std::unique_ptr<QPrinter> m_job;
    QStringList m_files;
    QStringList m_names;
    int m_refuseFrom = 0;
    QueueState m_queueState = QueueState::Ready;
};

// Lends a target that outlives the printing to code that owns the target it is given.
class LentTarget final : public PrintTarget {
public:
    explicit LentTarget(PrintTarget& target) : m_target(target) {}
    QPagedPaintDevice* beginJob(const QString& documentName) override
    {
        return m_target.beginJob(documentName);
    }
    bool endJob() override { return m_target.endJob(); }
    void abortJob() override { m_target.abortJob(); }
    QString name() const override { return m_target.name(); }
    QueueState queueState() const override { return m_target.queueState(); }

private:
    PrintTarget& m_target;
};

} // namespace mirvano::test
