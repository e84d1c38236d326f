#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace mirvano {

class ToolbarImage;

// Brings the keyboard to the toolbar as desktop programs do: F6 moves the focus onto the
// toolbar and back to where it was; Left and Right (Home and End) go along the images in
// screen order, past those that are off; Enter or Space presses the image; Escape and Tab go
// back. A press first gives the focus back, so the command acts on the box the user was in.
class ToolbarKeyboard final : public QObject {
    Q_OBJECT
public:
    // images: left to right; window: the widget whose window F6 works in.
    ToolbarKeyboard(const QList<ToolbarImage*>& images, QWidget* window);

    bool hasFocus() const;
    void enter();
    void leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The next image that can be pressed from `from` in the direction step (+1 or -1), or from.
    int usableFrom(int from, int step) const;
    void focusImage(int index);
    void press(ToolbarImage* image);

    QList<ToolbarImage*> m_images;
    QPointer<QWidget> m_origin;
    int m_current = 0;
};

} // namespace mirvano
