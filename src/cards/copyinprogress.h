#pragma once

#include <QString>

#include <memory>

struct timespec;

namespace mirvano {

// A copy being written under a temporary name, marked so that another instance of the program,
// here or on another machine sharing the folder, can tell it from what a killed copy left: the
// writer holds a lock on the file (an open-file-description lock on its first byte, which SQLite
// never locks) from the moment it is made until it has its final name.
class CopyInProgress final {
public:
    ~CopyInProgress();
    Q_DISABLE_COPY_MOVE(CopyInProgress)

    // Makes path as a new file no more readable than source and locks it; nullptr and a Finnish
    // reason when it cannot be made or locked (nothing is left then).
    static std::unique_ptr<CopyInProgress> begin(const QString& path, const QString& source, QString* reason);
    // Whether some process holds a lock on the file at path (a copy still being written).
    static bool isHeld(const QString& path);

    // Gives the file this modification time.
    bool setModified(const struct timespec& time);

private:
    explicit CopyInProgress(int fd) : m_fd(fd) {}
    // Closed only after every connection to the file has gone: closing any descriptor of a file
    // drops the process's POSIX locks on it, SQLite's included.
    int m_fd;
};

} // namespace mirvano
