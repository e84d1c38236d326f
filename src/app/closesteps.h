#pragma once

namespace mirvano {

struct Form1;
class RecentList;

// What happens when the main window closes, and "Lopeta".
class CloseSteps final {
public:
    CloseSteps(Form1& form, RecentList& recent) : m_form(form), m_recent(recent) {}

    // Runs the close steps; false when the user refused the close (nothing is written then).
    bool run();
    // "Lopeta": writes the exit settings, closes the secondary windows, then the main window.
    void QuitProgram();

private:
    bool settlePendingCard();
    void writeWindowState();
    void writeRecentAndHintBar();
    void closeSecondaryWindows();

    Form1& m_form;
    RecentList& m_recent;
};

} // namespace mirvano
