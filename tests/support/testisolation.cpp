#include "testisolation.h"

#include "jet/jetchild.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace mirvano::test {

namespace {
bool active = false;

QString orBuilt(const char* variable, const char* built)
{
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? QString::fromUtf8(built) : value;
}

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

TestIsolation::TestIsolation(const char* testName)
    : m_home(QDir::tempPath() + QStringLiteral("/mirvano-%1-XXXXXX").arg(QLatin1String(testName)))
{
    // Going on would touch the user's files.
    if (!m_home.isValid()) {
        std::fprintf(stderr, "%s: cannot create a temporary home: %s\n", testName,
                     qPrintable(m_home.errorString()));
        std::exit(EXIT_FAILURE);
    }
    const struct {
        const char* variable;
        const char* folder;
    } homes[] = {{"XDG_CONFIG_HOME", "config"},
                 {"XDG_DATA_HOME", "data"},
                 {"MIRVANO_HOME", "program"},
                 {"XDG_STATE_HOME", "state"}};
    for (const auto& home : homes) {
        const QString path = m_home.filePath(QLatin1String(home.folder));
        QDir().mkpath(path);
        qputenv(home.variable, QFile::encodeName(path));
    }
    // Else Qt warns and makes one under /tmp; a test needs no session's runtime folder.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = m_home.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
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
