#pragma once

#include "printing/printtarget.h"

#include <QPrinterInfo>

#include <memory>

class QPrinter;
class QTemporaryFile;

namespace mirvano {

// The system's default printer, without a printer dialog. A job is drawn into a PDF file of its
// own on the printer's paper and handed to the printer's CUPS queue when it ends, so that a job
// can still be thrown away whole and the queue's answer is known.
class DefaultPrinter final : public PrintTarget {
public:
    // nullptr when the system has no default printer.
    static std::unique_ptr<PrintTarget> find();

    explicit DefaultPrinter(const QPrinterInfo& printer);
    ~DefaultPrinter() override;
    Q_DISABLE_COPY_MOVE(DefaultPrinter)

    QPagedPaintDevice* beginJob(const QString& documentName) override;
    bool endJob() override;
    void abortJob() override;
    QString name() const override;
    QueueState queueState() const override;

private:
    QPrinterInfo m_info;
    std::unique_ptr<QPrinter> m_job;
    std::unique_ptr<QTemporaryFile> m_spool;
    QString m_documentName;
};

} // namespace mirvano
