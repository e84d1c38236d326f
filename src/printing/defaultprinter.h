#pragma once

#include "printing/printtarget.h"

#include <QPrinterInfo>

#include <memory>

class QPrinter;

namespace mirvano {

// The system's default printer, without a printer dialog.
class DefaultPrinter final : public PrintTarget {
public:
    // nullptr when the system has no default printer.
    static std::unique_ptr<PrintTarget> find();

    explicit DefaultPrinter(const QPrinterInfo& printer);
    ~DefaultPrinter() override;
    Q_DISABLE_COPY_MOVE(DefaultPrinter)

    QPagedPaintDevice* beginJob(const QString& documentName) override;
    bool endJob() override;
    QString name() const override;
    QueueState queueState() const override;

private:
    QPrinterInfo m_info;
    std::unique_ptr<QPrinter> m_job;
};

} // namespace mirvano
