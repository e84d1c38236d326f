#pragma once

#include <QByteArrayView>

#include <functional>

namespace mirvano {

struct JetJob;

// Runs a job on a Jet file in a child process with limits on time and memory, so libmdb's code
// never runs in the program: on some damaged files it reads past its buffers, loops for minutes,
// takes gigabytes or crashes, which then costs the child only. The child is the program started
// anew (not a copy of it), so locks the program's other threads hold never reach it; it runs the
// job before main() and reports on its standard output (JetReport).
class JetChild final {
public:
    enum class End {
        // The child ran to its end and exited normally: its report is all there is.
        Exited,
        // onReport asked to stop, and the child was ended.
        Stopped,
        // The child crashed, was killed at a limit, could not start or failed.
        Failed,
    };
    // fileSize: the Jet file's, which sets the limits. onReport gets what the child writes as it
    // comes; it returns false to end the child.
    static End run(const JetJob& job, qint64 fileSize, const std::function<bool(QByteArrayView)>& onReport);
    // How long the child may take for a file of this size, in seconds of processor time.
    static int limitSeconds(qint64 fileSize);
};

} // namespace mirvano
