#include "app/startup.h"

#include <QApplication>
#include <QMainWindow>

namespace mirvano {

int runWindow(int argc, char* argv[], const QString& commandLineFile)
{
    Q_UNUSED(commandLineFile)
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return app.exec();
}

int runTool(int argc, char* argv[], const CommandLine& line)
{
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    Q_UNUSED(line)
    return 2;
}

} // namespace mirvano
