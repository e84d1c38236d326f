#pragma once

#include <QObject>

class QFrame;
class QLabel;
class QWidget;

namespace mirvano {

class WindowControls;

// The hint bar at the bottom of the main window: a sentence about the control under the
// pointer and its short name. Hints are written only while the bar is on.
class HintBar final : public QObject {
    Q_OBJECT
public:
    static constexpr int heightTwips = 270;

    // Names the widget of each of its controls that the window layout places.
    void nameControls(WindowControls& controls) const;

    // top: the bar's top in the client area, in twips.
    HintBar(QWidget* client, int top, int width);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void write(const QString& hint, const QString& title);
    // Empties both fields, while the bar is on.
    void clear();
    QString hint() const;
    QString title() const;

private:
    QFrame* m_bar = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_title = nullptr;
    bool m_on = false;
};

} // namespace mirvano
