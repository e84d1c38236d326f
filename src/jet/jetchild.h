#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace mirvano {

struct JetJob;

// Runs a job on a Jet file in a child process with limits on time and memory, so libmdb's code
// never runs in the program: on some damaged files it reads past its buffers, loops for minutes,
// takes gigabytes or crashes, which then costs the child only. The child is a small program of its
// own, mirvano-jet (not a copy of this one), so locks the program's other threads hold never reach
// it; it takes the job as its argument and reports on its standard output (JetReport).
class JetChild final {
public:
    enum class End {
        // The child ran to its end and exited normally: its report is all there is.
        Exited,
        // onReport asked to stop, and the child was ended.
        Stopped,
        // The child crashed, was killed at a limit, could not start or failed.
        Failed,
        // The child's program is not where it is installed.
        Missing,
    };
    // fileSize: the Jet file's, which sets the limits. onReport gets what the child writes as it
    // comes; it returns false to end the child.
    static End run(const JetJob& job, qint64 fileSize, const std::function<bool(QByteArrayView)>& onReport);
    // How long the child may take for a file of this size, in seconds of processor time.
    static int limitSeconds(qint64 fileSize);

    // The child's program: in the installed program's libexec folder, or beside the program (as
    // in the build tree); empty when it is in neither.
    static QByteArray program();
    // Runs this child program instead (tests and benchmarks, whose executables lie elsewhere).
    static void setProgram(const QString& path);
    // Says in Finnish that the child's program is missing.
    static QString missingMessage();
};

} // namespace mirvano
