#pragma once

#include "printing/printtarget.h"

#include <QString>

namespace mirvano {

// The state of the CUPS queue of that name; Ready when CUPS does not know it. Qt hands a job to
// the queue without telling whether the queue took it, so the program asks before it prints.
QueueState queueStateOf(const QString& printerName);

// Hands a PDF file to the CUPS queue of that name as one job; false when the queue refused it.
bool printFileOn(const QString& printerName, const QString& pdfFile, const QString& title);

} // namespace mirvano
