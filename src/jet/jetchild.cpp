#include "jet/jetchild.h"

#include "jet/jetjob.h"
#include "platform/companionprogram.h"
#include "platform/systempath.h"

#include <QElapsedTimer>
#include <QFile>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace mirvano {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressSanitized = true;
#else
constexpr bool addressSanitized = false;
#endif
#else
constexpr bool addressSanitized = false;
#endif

// Far more than a job needs (a row at a time, a value at most 64 MB, its RTF, SQLite's cache).
constexpr qint64 childMemory = qint64{1024} * 1024 * 1024;
// How long the parent waits for the child's next words before it looks at the limits again.
constexpr int lookEveryMs = 100;
// Once the child has closed its report, how often the parent looks whether it has ended, where the
// system cannot tell it.
constexpr useconds_t reapEveryMicroseconds = 500;

constexpr char childName[] = "mirvano-jet";

QString& programOverride()
{
    static QString program;
    return program;
}

// What the child's start needs, made before the fork: between fork and exec a child of a program
// with other threads may only make calls that take no lock (no allocation).
struct ChildStart {
    QByteArray program;
    QByteArray jobLine;
    std::vector<QByteArray> inherited;
    std::vector<char*> argv;
    std::vector<char*> envp;

    ChildStart(QByteArray childProgram, const JetJob& job)
        : program(std::move(childProgram)), jobLine(job.encoded())
    {
        for (char** entry = environ; *entry != nullptr; ++entry)
            inherited.emplace_back(*entry);
        argv = {program.data(), jobLine.data(), nullptr};
        for (QByteArray& entry : inherited)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
    }
};

[[noreturn]] void startChild(const ChildStart& start, int report, int quiet, int seconds)
{
    // libmdb's warnings are of no use to the user; the report alone goes to the program.
    if (::dup2(report, STDOUT_FILENO) < 0 || ::dup2(quiet, STDIN_FILENO) < 0 ||
        ::dup2(quiet, STDERR_FILENO) < 0)
        _exit(127);
    const rlimit cpu{rlim_t(seconds), rlim_t(seconds) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    // AddressSanitizer reserves terabytes of address space: a limit would stop it.
    if (!addressSanitized) {
        const rlimit memory{rlim_t(childMemory), rlim_t(childMemory)};
        setrlimit(RLIMIT_AS, &memory);
    }
    ::execve(start.program.constData(), start.argv.data(), start.envp.data());
    _exit(127);
}

// The memory the child holds: the address space limit cannot watch a sanitized child.
qint64 residentBytes(pid_t child)
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(child));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

void killAndReap(pid_t child)
{
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
} // namespace

int JetChild::limitSeconds(qint64 fileSize)
{
    constexpr qint64 megabyte = qint64{1024} * 1024;
    return int(10 + 2 * (fileSize / megabyte));
}

namespace {
struct Started {
    pid_t pid = -1;
    // The read end of the child's standard output.
    int report = -1;
    // Readable once the child has ended; -1 where the system has no process descriptors.
    int ended = -1;
};

void closeDescriptors(const Started& child)
{
    ::close(child.report);
    if (child.ended >= 0)
        ::close(child.ended);
}

Started started(const ChildStart& start, int seconds)
{
    std::array<int, 2> report{-1, -1};
    if (::pipe2(report.data(), O_CLOEXEC) != 0)
        return {};
    const int quiet = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t child = quiet < 0 ? -1 : ::fork();
    if (child == 0)
        startChild(start, report[1], quiet, seconds);
    ::close(report[1]);
    if (quiet >= 0)
        ::close(quiet);
    if (child < 0) {
        ::close(report[0]);
        return {};
    }
    // Debian 12's C library declares pidfd_open without C linkage, so the call goes straight in.
    return {child, report[0], int(::syscall(SYS_pidfd_open, child, 0))};
}

// Waits until the child may have ended: at once when it ends, where the system tells.
void awaitEnd(const Started& child)
{
    if (child.ended < 0) {
        ::usleep(reapEveryMicroseconds);
        return;
    }
    pollfd ended{child.ended, POLLIN, 0};
    ::poll(&ended, 1, lookEveryMs);
}

// Once the child has closed its report: Exited or Failed when it has ended, nullopt while it runs.
std::optional<JetChild::End> reaped(pid_t child)
{
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == 0 || (ended < 0 && errno == EINTR))
        return std::nullopt;
    return ended == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? JetChild::End::Exited
                                                                           : JetChild::End::Failed;
}
} // namespace

QByteArray JetChild::program()
{
    if (!programOverride().isEmpty()) {
        const QByteArray chosen = SystemPath::toBytes(programOverride());
        return CompanionProgram::isExecutableFile(chosen) ? chosen : QByteArray();
    }
    return CompanionProgram::find(childName);
}

void JetChild::setProgram(const QString& path)
{
    programOverride() = path;
}

QString JetChild::missingMessage()
{
    return CompanionProgram::missingMessage(QStringLiteral("Jet-tiedostojen lukijaa"), childName);
}

JetChild::End JetChild::run(const JetJob& job, qint64 fileSize,
                            const std::function<bool(QByteArrayView)>& onReport)
{
    QByteArray childProgram = program();
    if (childProgram.isEmpty())
        return End::Missing;
    const int seconds = limitSeconds(fileSize);
    const Started child = started(ChildStart(std::move(childProgram), job), seconds);
    if (child.pid < 0)
        return End::Failed;

    // The processor limit ends a child that computes, the clock one that waits (twice as long), the
    // parent one that grows without end.
    QElapsedTimer clock;
    clock.start();
    std::vector<char> bytes(size_t{64} * 1024);
    bool open = true;
    End end = End::Failed;
    for (;;) {
        pollfd readable{child.report, POLLIN, 0};
        if (open && ::poll(&readable, 1, lookEveryMs) > 0) {
            const ssize_t n = ::read(child.report, bytes.data(), bytes.size());
            if (n > 0 && !onReport(QByteArrayView(bytes.data(), n))) {
                end = End::Stopped;
                break;
            }
            open = n > 0 || (n < 0 && errno == EINTR);
        }
        if (clock.elapsed() > qint64(seconds) * 2000 || residentBytes(child.pid) > childMemory)
            break;
        if (!open) {
            if (const std::optional<End> ended = reaped(child.pid)) {
                closeDescriptors(child);
                return *ended;
            }
            awaitEnd(child);
        }
    }
    closeDescriptors(child);
    killAndReap(child.pid);
    return end;
}

} // namespace mirvano
