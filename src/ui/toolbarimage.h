#pragma once

#include <QIcon>
#include <QLabel>

class QAction;

namespace mirvano {

struct CommandSpec;

// A toolbar picture button that runs its command's action. Its state is the picture it
// shows: normal, raised, pressed, or disabled while its action is (for images that have a
// disabled picture). To accessibility tools it is a push button named by its tag text.
class ToolbarImage final : public QLabel {
    Q_OBJECT
public:
    enum class Picture { Normal, Raised, Pressed, Disabled };

    ToolbarImage(const CommandSpec& spec, QAction* action, const QIcon& icon, QWidget* parent = nullptr);

    QString key() const { return m_key; }
    QString tag() const { return m_tag; }
    QAction* action() const { return m_action; }
    bool hasDisabledPicture() const { return m_hasDisabled; }

    Picture picture() const { return m_picture; }
    void showPicture(Picture picture);
    bool showsDisabled() const { return m_hasDisabled && m_picture == Picture::Disabled; }
    // Runs the action as a click does.
    void click();

    static void installAccessibility();

Q_SIGNALS:
    void pointerMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void followAction();

    QAction* m_action;
    QString m_key;
    QString m_tag;
    bool m_hasDisabled;
    bool m_triggersOnPress;
    QIcon m_icon;
    Picture m_picture = Picture::Normal;
};

} // namespace mirvano
