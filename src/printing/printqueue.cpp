#include "printing/printqueue.h"

#include <QFile>

#include <cups/cups.h>

namespace mirvano {

QueueState queueStateOf(const QString& printerName)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toUtf8().constData(), nullptr);
    if (!dest)
        return QueueState::Ready;
    const auto option = [dest](const char* name) {
        const char* value = cupsGetOption(name, dest->num_options, dest->options);
        return QByteArray(value ? value : "");
    };
    QueueState state = QueueState::Ready;
    if (option("printer-is-accepting-jobs") == "false")
        state = QueueState::Rejecting;
    // IPP's printer-state: 3 idle, 4 printing, 5 stopped.
    else if (option("printer-state") == "5")
        state = QueueState::Stopped;
    cupsFreeDests(1, dest);
    return state;
}

bool printFileOn(const QString& printerName, const QString& pdfFile, const QString& title)
{
    // The file is sent whole before the call returns; the job number is 0 when the queue refused.
    return cupsPrintFile(printerName.toUtf8().constData(), QFile::encodeName(pdfFile).constData(),
                         title.toUtf8().constData(), 0, nullptr) > 0;
}

} // namespace mirvano
