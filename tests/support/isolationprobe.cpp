// A process that isolates itself as every test and benchmark does, then writes where the program keeps
// its files (settings, program folder, recovery and backup folders, caches, runtime folder) and prints
// each place, and the character set its locale gives, as "name=value" lines. tst_isolatedenvironment
// runs it in the environments a test can start in and checks that nothing it wrote left its own home.
#include "isolatedenvironment.h"
#include "platform/keptfolders.h"
#include "platform/programfolder.h"
#include "settings/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>

#include <langinfo.h>

namespace {
void print(const char* name, const QString& value)
{
    std::printf("%s=%s\n", name, QFile::encodeName(value).constData());
}

// Makes the folder and a file in it, as the program does when it keeps something there.
QString writeInto(const QString& folder)
{
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/koetiedosto"));
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
    return folder;
}
} // namespace

int main(int argc, char* argv[])
{
    const mirvano::test::IsolatedEnvironment isolation("isolationprobe");
    const QCoreApplication app(argc, argv);
    print("root", isolation.root());
    print("home", writeInto(QDir::homePath()));
    print("config", writeInto(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    print("data", writeInto(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    print("cache", writeInto(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)));
    print("runtime", writeInto(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)));
    print("recovery", writeInto(mirvano::KeptFolders::recovery()));
    print("backups", writeInto(mirvano::KeptFolders::backups()));
    print("program", mirvano::ProgramFolder::path());
    {
        mirvano::SettingsStore settings;
        settings.write(QStringLiteral("Koe"), QStringLiteral("Avain"), QStringLiteral("ä"));
        print("settings", settings.fileName());
    }
    print("codeset", QString::fromLatin1(nl_langinfo(CODESET)));
    return 0;
}
