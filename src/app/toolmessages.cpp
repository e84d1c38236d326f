/*
 * Passes each of Qt's messages through lineFor once install has run: debug, info and warning texts
 * are dropped, while critical and fatal ones become a Finnish line, written to standard error as
 * UTF-8 and flushed at once.
 */
#include "app/toolmessages.h"

#include <cstdio>

namespace mirvano {

namespace {
void printToolMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message)
{
    const std::optional<QString> line = ToolMessages::lineFor(type, message);
    if (!line)
        return;
    const QByteArray bytes = line->toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
} // namespace

std::optional<QString> ToolMessages::lineFor(QtMsgType type, const QString& message)
{
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
    case QtWarningMsg:
        return std::nullopt;
    case QtCriticalMsg:
    case QtFatalMsg:
        break;
    }
    // Trimmed, so that the line break added here is the only one at the end.
    return QStringLiteral("mirvano: Qt-kirjaston virhe: %1\n").arg(message.trimmed());
}

void ToolMessages::install()
{
    qInstallMessageHandler(printToolMessage);
}

} // namespace mirvano
