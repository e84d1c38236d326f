#pragma once

#include <QString>

namespace mirvano {

// The folder the program works in: where the open dialogs, the file manager and the picture
// chooser start, and against which a relative card-file or picture path is read. Held as a value
// and passed to those who need it, so that nothing changes the process's own current folder and a
// path given on the command line keeps meaning what it meant in the shell.
class WorkingFolder final {
public:
    // Starts at the process's current folder.
    WorkingFolder();
    explicit WorkingFolder(const QString& folder);

    const QString& path() const { return m_path; }
    // Moves to an existing folder; false, and nothing changed, when it is not one.
    bool change(const QString& folder);
    // A relative path read against this folder; an absolute or empty one unchanged.
    QString absolute(const QString& path) const;

private:
    QString m_path;
};

} // namespace mirvano
