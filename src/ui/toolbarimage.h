#pragma once

#include "ui/toolbarpictures.h"

#include <QLabel>

class QAction;

namespace mirvano {

struct CommandSpec;

// A toolbar picture button that runs its command's action. Its state is the picture it
// shows: normal, raised, pressed, or disabled while its action is (for images that have a
// disabled picture). A press shows it pressed and a release raised; a disabled image ignores
// both. To accessibility tools it is a push button named by its tag text. It is not in the tab
// chain; the keyboard reaches it through the toolbar (ToolbarKeyboard), and it then shows its
// focus, its tag tip and its hint as under the pointer.
class ToolbarImage final : public QLabel {
    Q_OBJECT
public:
    enum class Picture { Normal, Raised, Pressed, Disabled };

    ToolbarImage(const CommandSpec& spec, QAction* action, ToolbarPictures pictures,
                 QWidget* parent = nullptr);

    QString key() const { return m_key; }
    QString tag() const { return m_tag; }
    // The hint bar's sentence and short name for the image.
    QString hint() const { return m_hint; }
    QString hintTitle() const { return m_hintTitle; }
    // Its left and top in the toolbar frame, in twips, as the command table gives them.
    QPoint designPlace() const { return m_designPlace; }
    QAction* action() const { return m_action; }
    bool hasDisabledPicture() const { return m_hasDisabled; }

    Picture picture() const { return m_picture; }
    void showPicture(Picture picture);
    bool showsDisabled() const { return m_hasDisabled && m_picture == Picture::Disabled; }
    // Runs the action as a click does.
    void click();

    static void installAccessibility();

Q_SIGNALS:
    // The pointer moved over the image, with or without a button held.
    void pointerMoved();
    // The keyboard's focus came to the image or left it.
    void focusEntered();
    void focusLeft();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followAction();

    QAction* m_action;
    QString m_key;
    QString m_tag;
    QString m_hint;
    QString m_hintTitle;
    QPoint m_designPlace;
    bool m_hasDisabled;
    bool m_triggersOnPress;
    ToolbarPictures m_pictures;
    Picture m_picture = Picture::Normal;
};

} // namespace mirvano
