#pragma once

#include <QString>

class QFont;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace mirvano {

class LinkButton;

// Controls of the main window, named as tests and screen readers find them and placed at
// their design position in twips.
namespace Controls {
// A label sized to its caption.
QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top);
// A caption in the given font that acts as a button, sized to the caption.
LinkButton* link(QWidget* parent, const char* name, const QString& caption, const QFont& font, int left,
                 int top);
// A button whose accessible name is its caption without the mnemonic mark.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height);
// A frame with a caption, holding other controls.
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                 int height);
// An option button, announced by its caption.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                     int height);
// Changes a button's caption and the name screen readers announce, which must match.
void setCaption(QPushButton* button, const QString& caption);
} // namespace Controls

} // namespace mirvano
