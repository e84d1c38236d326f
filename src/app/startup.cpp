/*
 * Runs the program either as a window or as a command-line tool and returns the exit code.
 * runWindow builds the application, settings, prompts and main window in that order, lets
 * StartupSequence prepare the window before it is shown, and then enters the event loop. runTool
 * makes only a QGuiApplication and hands the parsed command line to one command function.
 */
#include "app/startup.h"

#include "app/applicationidentity.h"
#include "app/mainwindow.h"
#include "app/startupsequence.h"
#include "exchange/exportcommand.h"
#include "import/importcommand.h"
#include "platform/qtprompts.h"
#include "rtf/rtfcommands.h"
#include "search/searchcommands.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

namespace mirvano {

namespace {
void installFinnish(QApplication& app, QTranslator& translator)
{
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    // Qt does not take ownership of the translator, so the caller keeps it alive while the
    // application runs. If qtbase_fi does not load, the default locale is Finnish all the same.
    if (translator.load(QStringLiteral("qtbase_fi"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}
} // namespace

int runWindow(int argc, char* argv[], const QString& commandLineFile)
{
    QApplication app(argc, argv);
    ApplicationIdentity::apply();
    QTranslator translator;
    installFinnish(app, translator);

    SettingsStore settings;
    QtPrompts prompts;
    MainWindow window(prompts, settings);
    prompts.setParent(&window);
    StartupSequence startup(window);
    if (!startup.run(commandLineFile)) {
        // A refused password ends the program; the close steps still write their settings.
        window.close();
        return 0;
    }
    window.show();
    // Fires once exec runs, so its messages come after the window is shown; startup is still alive
    // then, as exec returns before this function ends.
    QTimer::singleShot(0, &window, [&] { startup.afterShown(); });
    return app.exec();
}

int runTool(int argc, char* argv[], const CommandLine& line)
{
    // The tools need fonts but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this is constructed, so the variable has to be set by now.
    QGuiApplication app(argc, argv);
    switch (line.action) {
    case CommandLine::Action::RtfToText:
        return rtf::rtfToTextCommand(line.file);
    case CommandLine::Action::TextToRtf:
        return rtf::textToRtfCommand(line.file);
    case CommandLine::Action::List:
        return listCommand(line.file);
    case CommandLine::Action::Search:
        return searchCommand(line.word, line.file, line.searchTexts, line.searchForms);
    case CommandLine::Action::Export:
        return exportCommand(line.format, line.file, line.target);
    case CommandLine::Action::Import: {
        const JetCardMapping& named = line.mapping;
        const auto column = [&](JetCardMapping::Field field) {
            // With only Title named, as "Nimi", the list below is {"Nimi", "", ""}.
            return named.named[field] ? named.columns[field] : QString();
        };
        return importCommand(
            line.format, line.file, line.target,
            {column(JetCardMapping::Title), column(JetCardMapping::Text), column(JetCardMapping::Source)});
    }
    default:
        return 2;
    }
}

} // namespace mirvano
