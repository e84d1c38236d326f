#pragma once

#include <QString>

class QPagedPaintDevice;

namespace mirvano {

// Where print jobs go: the default printer, or PDF files in tests. A job begins when a
// painter begins on the device beginJob() gives and is handed over when that painter ends.
class PrintTarget {
public:
    virtual ~PrintTarget();

    // The device of one new job, or nullptr when the printer cannot take one.
    virtual QPagedPaintDevice* beginJob(const QString& documentName) = 0;
    // After the painter ended: whether the job reached the printer.
    virtual bool endJob() = 0;
};

} // namespace mirvano
