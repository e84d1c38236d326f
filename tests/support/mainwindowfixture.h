#pragma once

#include "app/mainwindow.h"
#include "app/startupsequence.h"
#include "cards/cardsession.h"
#include "scriptedprompts.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"
#include "ui/command.h"

#include <QTest>

#include <memory>

class QAction;
class QPushButton;

namespace mirvano {
class RichTextBox;
}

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

    CardSession& session() { return window->session(); }
    CardMode mode() { return window->session().mode(); }
    RecordNavigator& navigator() { return window->session().navigator(); }
    QAction* action(Command command) const;
    // A control of the main window by its name, as accessibility tools find it; fails the test when absent.
    template <class T = QWidget> T* widget(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        if (!found)
            QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(QString::fromUtf8(name))),
                         __FILE__, __LINE__);
        return found;
    }
    QPushButton* button(const char* name) const;
    // Card box 1 (title), 2 (text) or 3 (source).
    RichTextBox* box(int number) const;
    // The plain text of a card box.
    QString boxText(int number) const;
    // Recreates the window (settings kept), as a restart does.
    void restart();
};

} // namespace mirvano::test
