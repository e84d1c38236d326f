#pragma once

#include <QtGlobal>

class QWidget;

namespace mirvano::test {

// Makes every walk's clock run a second a look, so that the progress shows at the walk's first
// look whatever the machine's speed, and presses Escape on it at a look (the third unless told;
// 0 for never): the walk reads the key there and stops, long before its end. A walk looks at
// its clock once every so many steps, so the look a key comes at does not depend on the speed.
class WalkCanceller final {
public:
    // Read: the walk reads the key at its next look. Waits: the clock stops once the key is
    // pressed, so the walk never looks again and the key waits for the walk's end, as one pressed
    // while the last steps run does.
    enum class Escape { Read, Waits };
    explicit WalkCanceller(QWidget& window, qint64 escapeAtLook = 3, Escape escape = Escape::Read);
    ~WalkCanceller();
    Q_DISABLE_COPY_MOVE(WalkCanceller)

    // The progress was on the screen at a look.
    bool progressShown() const { return m_progressShown; }

private:
    void look();

    QWidget& m_window;
    qint64 m_escapeAtLook;
    Escape m_escape;
    bool m_pressed = false;
    qint64 m_looks = 0;
    bool m_progressShown = false;
};

} // namespace mirvano::test
