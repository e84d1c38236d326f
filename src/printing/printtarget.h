#pragma once

#include <QString>

class QPagedPaintDevice;

namespace mirvano {

// What a printer's queue says it does with a new job.
enum class QueueState {
    // Takes jobs and prints them, or cannot tell.
    Ready,
    // Takes jobs and keeps them until someone starts the printer again.
    Stopped,
    // Refuses new jobs.
    Rejecting,
};

// Where print jobs go: the default printer, or PDF files in tests. A job begins when a
// painter begins on the device beginJob() gives and is handed over when that painter ends.
class PrintTarget {
public:
    virtual ~PrintTarget();

    // The device of one new job, or nullptr when the printer cannot take one.
    virtual QPagedPaintDevice* beginJob(const QString& documentName) = 0;
    // After the painter ended: whether the job reached the printer.
    virtual bool endJob() = 0;
    // After the painter ended, instead of endJob(): the job is thrown away and nothing of it
    // reaches the printer.
    virtual void abortJob() = 0;
    // The printer's name as the system shows it.
    virtual QString name() const = 0;
    // What the printer's queue would do with a job now.
    virtual QueueState queueState() const = 0;
};

} // namespace mirvano
