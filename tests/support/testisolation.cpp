#include "testisolation.h"

#include "jet/jetchild.h"

#include <QFile>

namespace mirvano::test {

namespace {
bool active = false;

// A variable set to an empty string counts as not set, so the compiled-in path is used then too.
QString orBuilt(const char* variable, const char* built)
{
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? QString::fromUtf8(built) : value;
}

// Keeps what the shell has set: with QT_QPA_PLATFORM=xcb the windows appear on the screen.
void setIfEmpty(const char* variable, const QByteArray& value)
{
    if (qEnvironmentVariableIsEmpty(variable))
        qputenv(variable, value);
}
} // namespace

QString dataFolder()
{
    return orBuilt("MIRVANO_DATA_DIR", MIRVANO_TEST_DATA_DIR);
}

QString sourceFolder()
{
    return orBuilt("MIRVANO_SOURCE_DIR", MIRVANO_TEST_SOURCE_DIR);
}

TestIsolation::TestIsolation(const char* testName) : m_environment(testName)
{
    setIfEmpty("QT_QPA_PLATFORM", "offscreen");
    setIfEmpty("QT_LOGGING_RULES", "qt.qpa.*=false");
    // For code and child processes that read the variables themselves.
    setIfEmpty("MIRVANO_DATA_DIR", QFile::encodeName(dataFolder()));
    setIfEmpty("MIRVANO_SOURCE_DIR", QFile::encodeName(sourceFolder()));
    // A test's executable lies away from the program, beside which the Jet reader is built.
    JetChild::setProgram(QStringLiteral(MIRVANO_TEST_JET_CHILD));
    active = true;
}

TestIsolation::~TestIsolation()
{
    active = false;
}

bool TestIsolation::isActive()
{
    return active;
}

} // namespace mirvano::test
