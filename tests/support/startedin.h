#pragma once

#include <QString>
#include <QtGlobal>

namespace mirvano::test {

// Moves the test process's current folder while alive and back after, as if the program had been
// started from a shell in that folder. The program itself never moves it.
class StartedIn final {
public:
    explicit StartedIn(const QString& folder);
    ~StartedIn();
    Q_DISABLE_COPY_MOVE(StartedIn)

    // Whether the process's folder is now the one named.
    bool isValid() const { return m_moved; }

private:
    QString m_before;
    bool m_moved = false;
};

} // namespace mirvano::test
