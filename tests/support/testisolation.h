#pragma once

#include <QString>
#include <QTemporaryDir>

namespace mirvano::test {

// Gives the test process a home of its own before any application object exists: settings
// (XDG_CONFIG_HOME), data (XDG_DATA_HOME), state (XDG_STATE_HOME) and program folder (MIRVANO_HOME) point
// into a fresh temporary folder, removed again at the end. So a test run by hand neither reads nor writes the
// user's files, and runs the same as under CTest. Child processes inherit the same environment.
class TestIsolation final {
public:
    explicit TestIsolation(const char* testName);
    ~TestIsolation();
    Q_DISABLE_COPY_MOVE(TestIsolation)

    // Whether a TestIsolation is alive in this process.
    static bool isActive();

private:
    QTemporaryDir m_home;
};

// The folder of kort.dat and mallit.mdb built for the tests: MIRVANO_DATA_DIR when set, else
// the build tree's data folder.
QString dataFolder();
// The source tree: MIRVANO_SOURCE_DIR when set, else the tree this build was configured from.
QString sourceFolder();

} // namespace mirvano::test
