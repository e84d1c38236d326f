#pragma once

#include <QString>

namespace mirvano {

class MainWindow;

// The start-up sequence of the main window, run once before it is shown.
class StartupSequence final {
public:
    explicit StartupSequence(MainWindow& window) : m_window(window) {}

    // Reads the settings, opens the card file (the one given, or the default one), asks the
    // start-up password, loads the default template and sets the window size. False when the
    // program is to end (a refused start-up password).
    bool run(const QString& commandLineFile);
    // The reports that wait for a shown window, then the welcome window unless a card file was
    // named on the command line; run after the event loop starts.
    void afterShown();

    // Why the card file given at start could not be opened; empty when it opened or none was given.
    QString openFailure() const { return m_openFailure; }

private:
    void openDefaultCardFile();
    bool askPassword();
    void enterDefaultFolder();
    void applyWindowSize();

    MainWindow& m_window;
    QString m_openFailure;
    bool m_folderMissing = false;
    bool m_cardFileNamed = false;
};

} // namespace mirvano
