#pragma once

#include "ui/command.h"

#include <QObject>

#include <array>

class QFrame;
class QLabel;
class QWidget;

namespace mirvano {

class WindowControls;

class CommandRegistry;
class ToolbarImage;

// The toolbar strip at the top of the main window: the sixteen images of the toolbar
// commands and the tag tip under them.
class Toolbar final : public QObject {
    Q_OBJECT
public:
    Toolbar(CommandRegistry& commands, QWidget* client);

    // Names the widget of each of its controls that the window layout places.
    void nameControls(WindowControls& controls) const;

    void hideTagTip();

private:
    QFrame* m_frame = nullptr;
    QLabel* m_strip = nullptr;
    QLabel* m_tagTip = nullptr;
};

} // namespace mirvano
