#include "mainwindowfixture.h"

#include "cards/backupcommands.h"
#include "editing/richtextbox.h"
#include "ui/commandregistry.h"

#include <QPushButton>

namespace mirvano::test {

MainWindowFixture::MainWindowFixture()
{
    // A user who has turned the welcome window off, so a start shows only what the test is
    // about; the welcome window's own tests turn it on.
    settings.write(QStringLiteral("Startup"), QStringLiteral("tervetuloa"), QStringLiteral("False"));
    restart();
}

MainWindowFixture::~MainWindowFixture()
{
    if (window) {
        window->hide();
        window.reset();
    }
}

void MainWindowFixture::restart()
{
    startup.reset();
    window.reset();
    window = std::make_unique<MainWindow>(prompts, settings);
    // A disk with room for the backups, however full the machine's own is; the tests of the
    // backups' bound give disks of their own.
    window->backups().daily().setSpaceProbe([](const QString&) {
        return DiskSpace{qint64(1) << 40, qint64(1) << 41};
    });
    startup = std::make_unique<StartupSequence>(*window);
}

bool MainWindowFixture::start(const QString& commandLineFile)
{
    if (!startup->run(commandLineFile))
        return false;
    window->show();
    startup->afterShown();
    return true;
}

QAction* MainWindowFixture::action(Command command) const
{
    return window->commands().action(command);
}

QPushButton* MainWindowFixture::button(const char* name) const
{
    return widget<QPushButton>(name);
}

RichTextBox* MainWindowFixture::box(int number) const
{
    const char* names[] = {"Text1", "Text2", "Text3"};
    return widget<RichTextBox>(names[number - 1]);
}

QString MainWindowFixture::boxText(int number) const
{
    return box(number)->text();
}

} // namespace mirvano::test
