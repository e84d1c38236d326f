/*
 * Looks up the window program and, when it is found, lets execv put it in this process's place, so
 * that nothing after that call runs on success. Either failure prints a line on standard error and
 * comes back as a status: 127 for a program not found, 126 for one that would not start.
 */
#include "app/windowprogram.h"

#include "platform/companionprogram.h"
#include "platform/systempath.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace mirvano {

namespace {
constexpr char programName[] = "mirvano-window";
constexpr int notFound = 127;
constexpr int notRun = 126;

void complain(const QString& message)
{
    const QByteArray bytes = QStringLiteral("mirvano: %1\n").arg(message).toUtf8();
    static_cast<void>(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr));
}
} // namespace

int WindowProgram::exec(char* argv[])
{
    const QByteArray program = CompanionProgram::find(programName);
    if (program.isEmpty()) {
        complain(CompanionProgram::missingMessage(QStringLiteral("Ikkunaohjelmaa"), programName));
        return notFound;
    }
    ::execv(program.constData(), argv);
    // Only a failed execv returns, so its result needs no test.
    complain(QStringLiteral("Ikkunaohjelmaa %1 ei voitu käynnistää (%2).")
                 .arg(SystemPath::displayed(SystemPath::fromBytes(program)),
                      QString::fromLocal8Bit(std::strerror(errno))));
    return notRun;
}

} // namespace mirvano
