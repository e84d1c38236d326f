#include "mainwindowfixture.h"

#include "editing/richtextbox.h"

namespace mirvano::test {

MainWindowFixture::MainWindowFixture()
{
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
    startup = std::make_unique<StartupSequence>(*window);
}

bool MainWindowFixture::start(const QString& commandLineFile)
{
    if (!startup->run(commandLineFile))
        return false;
    window->show();
    startup->afterShown(commandLineFile);
    return true;
}

QString MainWindowFixture::boxText(int box) const
{
    Form1& f = window->form();
    const RichTextBox* boxes[] = {f.Text1, f.Text2, f.Text3};
    return boxes[box - 1]->text();
}

} // namespace mirvano::test
