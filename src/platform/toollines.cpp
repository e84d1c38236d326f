/*
 * Turns messages into UTF-8 lines and pushes each out of the stream's buffer at once.
 */
#include "platform/toollines.h"

#include <QByteArray>

namespace mirvano {

bool ToolLines::print(FILE* stream, const QString& line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    // The flush comes first so that it runs even after a short write.
    return std::fflush(stream) == 0 && written;
}

int ToolLines::complain(const QString& message, int status)
{
    static_cast<void>(print(stderr, QStringLiteral("mirvano: %1").arg(message)));
    return status;
}

} // namespace mirvano
