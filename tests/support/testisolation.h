#pragma once

#include "isolatedenvironment.h"

#include <QString>

namespace mirvano::test {

// Gives the test process a home of its own before any application object exists (IsolatedEnvironment), with
// the offscreen platform unless the test is given another, and names the data and source folders for code
// and child processes that read them from the environment. So a test run by hand neither reads nor writes
// the user's files, and runs the same as under CTest.
class TestIsolation final {
public:
    explicit TestIsolation(const char* testName);
    ~TestIsolation();
    Q_DISABLE_COPY_MOVE(TestIsolation)

    // Whether a TestIsolation is alive in this process.
    static bool isActive();

private:
    IsolatedEnvironment m_environment;
};

// The folder of kort.dat and mallit.mdb built for the tests: MIRVANO_DATA_DIR when set, else
// the build tree's data folder.
QString dataFolder();
// The source tree: MIRVANO_SOURCE_DIR when set, else the tree this build was configured from.
QString sourceFolder();

} // namespace mirvano::test
