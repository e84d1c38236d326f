#pragma once

#include "platform/windowcontrol.h"

#include <QList>
#include <QWidget>

#include <array>

namespace mirvano {

// The widget of each main-window control, as the panels name them.
class WindowControls final {
public:
    void set(WindowControl control, QWidget* widget) { m_widgets[std::size_t(control)] = widget; }
    QWidget* at(WindowControl control) const { return m_widgets[std::size_t(control)]; }

    // The controls no panel has named; the layout needs every one.
    QList<WindowControl> missing() const
    {
        QList<WindowControl> none;
        for (int i = 0; i < windowControlCount; ++i) {
            if (!m_widgets[std::size_t(i)])
                none << WindowControl(i);
        }
        return none;
    }

private:
    std::array<QWidget*, windowControlCount> m_widgets{};
};

} // namespace mirvano
