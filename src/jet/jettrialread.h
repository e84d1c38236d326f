#pragma once

#include <QString>

#include <functional>

namespace mirvano {

// Reads a Jet file once, whole, in a child process before the program reads it itself. On some
// damaged files libmdb loops for minutes, takes gigabytes or crashes; the trial then costs the
// child only, which is stopped after a time generous for the file's size.
class JetTrialRead final {
public:
    // True when the child read every table to its end (or refused the file) and exited.
    static bool survives(const QString& path);
    // How long the child may take for a file of this size, in seconds of processor time.
    static int limitSeconds(qint64 fileSize);
    // Runs before each fork. The child is a copy of this thread alone: a lock another of the
    // program's threads holds at that moment (the allocator's, say) stays held in the child for
    // ever, so the program lets its own background work end first.
    static void setBeforeFork(std::function<void()> quiet);
};

} // namespace mirvano
