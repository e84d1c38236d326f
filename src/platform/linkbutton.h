#pragma once

#include <QAbstractButton>
#include <QMenu>

namespace mirvano {

// A caption that acts as a button: drawn as a label in its own font and colour, with a hand
// pointer and a focus frame while the keyboard stands on it. Enter, Return and Space press it;
// Up and Down (Left and Right) go to the link button above or below it in the same parent. To
// screen readers it is a button named by its caption, and a menu button that holds its pop-up
// when it opens one (setPopup).
class LinkButton final : public QAbstractButton {
    Q_OBJECT
public:
    LinkButton(const QString& caption, QWidget* parent);

    // Makes the pop-up the button opens, which stands under the button in the accessibility
    // tree while it shows.
    QMenu* addPopup();
    QMenu* popup() const { return m_popup; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void focusNeighbour(int step);

    QMenu* m_popup = nullptr;
};

// The pop-up of a link button: to screen readers its parent is the button that opens it, where
// another window's is the application.
class LinkPopup final : public QMenu {
    Q_OBJECT
public:
    explicit LinkPopup(LinkButton* button);
};

} // namespace mirvano
