#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace mirvano::test {

// Gives this process a home of its own in a fresh temporary folder, removed again at the end: HOME,
// every XDG base folder (config, data, state, cache, runtime) and the program folder (MIRVANO_HOME)
// point into it, and the locale is C.UTF-8, the one the tests and benchmarks are written for and that
// every Debian has. Built before any application object, so Qt and the program read only these, and
// inherited by child processes. Ends the process when the folder cannot be made, since going on would
// use the user's own folders.
class IsolatedEnvironment final {
public:
    // A variable the isolation sets and the folder of the temporary one it points at.
    struct Folder {
        const char* variable;
        const char* name;
    };
    // HOME, the XDG base folders and MIRVANO_HOME.
    static QList<Folder> folders();

    // name: the start of the temporary folder's name, for whoever finds one left over.
    explicit IsolatedEnvironment(const char* name);
    Q_DISABLE_COPY_MOVE(IsolatedEnvironment)

    // The temporary folder that holds the home and the other folders.
    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

} // namespace mirvano::test
