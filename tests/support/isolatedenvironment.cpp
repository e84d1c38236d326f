#include "isolatedenvironment.h"

#include <QDir>
#include <QFile>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace mirvano::test {

QList<IsolatedEnvironment::Folder> IsolatedEnvironment::folders()
{
    return {{"HOME", "home"},
            {"XDG_CONFIG_HOME", "config"},
            {"XDG_DATA_HOME", "data"},
            {"XDG_STATE_HOME", "state"},
            {"XDG_CACHE_HOME", "cache"},
            {"XDG_RUNTIME_DIR", "runtime"},
            {"MIRVANO_HOME", "program"}};
}

IsolatedEnvironment::IsolatedEnvironment(const char* name)
    : m_root(QDir::tempPath() + QStringLiteral("/mirvano-%1-XXXXXX").arg(QLatin1String(name)))
{
    if (!m_root.isValid()) {
        std::fprintf(stderr, "%s: cannot create a temporary home: %s\n", name,
                     qPrintable(m_root.errorString()));
        std::exit(EXIT_FAILURE);
    }
    for (const Folder& folder : folders()) {
        const QString path = m_root.filePath(QLatin1String(folder.name));
        QDir().mkpath(path);
        qputenv(folder.variable, QFile::encodeName(path));
    }
    // Qt refuses a runtime folder that others may enter.
    QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Without a locale (a bare container, env -i) the C locale cannot hold "ä", and the tools the tests
    // drive refuse it; the application object takes the locale from these.
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C.UTF-8");
}

} // namespace mirvano::test
