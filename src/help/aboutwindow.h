#pragma once

#include <QDialog>

namespace mirvano {

// The about window: the program's picture, its name and its version.
class AboutWindow final : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
};

} // namespace mirvano
