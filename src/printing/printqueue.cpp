#include "printing/printqueue.h"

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

} // namespace mirvano
