#include "jet/jettrialread.h"

#include "jet/jetreader.h"
#include "platform/systempath.h"

#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// Far more than reading a file needs (a row at a time, a value at most 64 MB).
constexpr qint64 childMemory = qint64{1024} * 1024 * 1024;
// How often the parent looks whether the child has ended.
constexpr useconds_t lookEveryMicroseconds = 5000;

// Names the file to the child, which is this program started anew.
constexpr char childVariable[] = "MIRVANO_JET_TRIAL_READ";

[[noreturn]] void readWhole(const QString& path)
{
    const std::unique_ptr<JetReader> reader = JetReader::openUnguarded(path, nullptr);
    for (const QString& table : reader ? reader->tableNames() : QStringList()) {
        const std::optional<QList<JetReader::Column>> columns = reader->columns(table);
        QList<int> all;
        for (qsizetype i = 0; columns && i < columns->size(); ++i)
            all << int(i);
        static_cast<void>(reader->readRows(table, all, [](const QStringList&) { return true; }));
    }
    // No destructors, no flushing of buffers: the child only reports it got here.
    _exit(0);
}

// The child runs before main() of whatever program it is (the window, the command line, a test),
// so it needs no entry point of its own.
[[gnu::constructor]] void readWhenStartedAsTheChild()
{
    const char* path = std::getenv(childVariable);
    if (path != nullptr)
        readWhole(SystemPath::fromBytes(path));
}

// What the child's start needs, made before the fork: between fork and exec a child of a program
// with other threads may only make calls that take no lock (no allocation).
struct ChildStart {
    QByteArray program;
    QByteArray pathVariable;
    std::vector<QByteArray> inherited;
    std::vector<char*> argv;
    std::vector<char*> envp;

    explicit ChildStart(const QString& path)
        : program(QByteArrayLiteral("/proc/self/exe")),
          pathVariable(QByteArray(childVariable) + '=' + SystemPath::toBytes(path))
    {
        const QByteArray prefix = QByteArray(childVariable) + '=';
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (!QByteArrayView(*entry).startsWith(prefix))
                inherited.emplace_back(*entry);
        }
        argv = {program.data(), nullptr};
        for (QByteArray& entry : inherited)
            envp.push_back(entry.data());
        envp.push_back(pathVariable.data());
        envp.push_back(nullptr);
    }
};

[[noreturn]] void startChild(const ChildStart& start, int quiet, int seconds)
{
    // libmdb's warnings were printed once already, or will be when the program reads the file.
    if (quiet >= 0)
        ::dup2(quiet, STDERR_FILENO);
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
} // namespace

int JetTrialRead::limitSeconds(qint64 fileSize)
{
    constexpr qint64 megabyte = qint64{1024} * 1024;
    return int(5 + fileSize / megabyte);
}

bool JetTrialRead::survives(const QString& path)
{
    struct stat info = {};
    if (::stat(SystemPath::toBytes(path).constData(), &info) != 0)
        return false;
    const int seconds = limitSeconds(qint64(info.st_size));
    const ChildStart start(path);
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t child = ::fork();
    if (child == 0)
        startChild(start, quiet, seconds);
    if (quiet >= 0)
        ::close(quiet);
    if (child < 0)
        return false;

    // The processor limit ends a child that computes, the clock one that waits (twice as long), the
    // parent one that grows without end.
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            break;
        if (ended < 0 || clock.elapsed() > qint64(seconds) * 2000 || residentBytes(child) > childMemory) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        ::usleep(lookEveryMicroseconds);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace mirvano
