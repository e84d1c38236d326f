#pragma once

#include "app/mainwindow.h"
#include "app/startupsequence.h"
#include "scriptedprompts.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <memory>

namespace mirvano::test {

// A main window over a fresh program folder and settings store, answering its
// questions from a script.
class MainWindowFixture final {
public:
    MainWindowFixture();
    ~MainWindowFixture();

    // Runs the start-up sequence and shows the window; returns what the sequence returned.
    bool start(const QString& commandLineFile = QString());

    TestEnvironment env;
    SettingsStore settings;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<StartupSequence> startup;

    Form1& form() { return window->form(); }
    // The plain text of a card box.
    QString boxText(int box) const;
    // Recreates the window (settings kept), as a restart does.
    void restart();
};

} // namespace mirvano::test
