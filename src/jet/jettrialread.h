#pragma once

#include <QString>

namespace mirvano {

// Reads a Jet file once, whole, in a child process before the program reads it itself. On some
// damaged files libmdb loops for minutes, takes gigabytes or crashes; the trial then costs the
// child only, which is stopped after a time generous for the file's size. The child is the program
// started anew (not a copy of it), so locks the program's other threads hold never reach it.
class JetTrialRead final {
public:
    // True when the child read every table to its end (or refused the file) and exited.
    static bool survives(const QString& path);
    // How long the child may take for a file of this size, in seconds of processor time.
    static int limitSeconds(qint64 fileSize);
};

} // namespace mirvano
