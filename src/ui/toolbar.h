#pragma once

#include "ui/command.h"

#include <QList>
#include <QObject>

class QLabel;
class QWidget;

namespace mirvano {

class CommandRegistry;
class ToolbarFrame;
class ToolbarImage;
class WindowControls;

// The toolbar strip at the top of the main window: the sixteen images of the toolbar
// commands, their separators and the tag tip under them. The pointer over an image raises it,
// returns every other image to normal, shows the image's tag tip and asks for its hint; the
// keyboard's focus on an image does the same. F6 takes the keyboard to the images.
class Toolbar final : public QObject {
    Q_OBJECT
public:
    // The key that names no image: every image is reset.
    static QString allImagesKey();

    Toolbar(CommandRegistry& commands, QWidget* client);

    // Names the widget of each of its controls that the window layout places.
    void nameControls(WindowControls& controls) const;

    // Every image but the one with this key, unless it shows its disabled picture, goes back
    // to its normal picture.
    void resetImages(const QString& exceptKey);
    // The pointer left the images for somewhere else: the tag tip hides and every image is normal.
    void leaveImages();
    void setTagTipsOn(bool on) { m_tagTipsOn = on; }
    // A mouse press in the widget (a card box's text area) returns every image to normal.
    void resetImagesOnPressIn(QWidget* widget);
    void hideTagTip();

Q_SIGNALS:
    // The hint bar's sentence and short name for the image under the pointer.
    void hintRequested(const QString& hint, const QString& title);
    // The pointer moved over the toolbar's frame, its empty strip or the tag tip.
    void backgroundPointerMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addImages(CommandRegistry& commands, QWidget* client);
    void addSeparators();
    void pointerOverImage(ToolbarImage& image);
    void showTagTip(const ToolbarImage& image);

    ToolbarFrame* m_frame = nullptr;
    QLabel* m_strip = nullptr;
    QLabel* m_tagTip = nullptr;
    // Left to right, as they stand.
    QList<ToolbarImage*> m_images;
    bool m_tagTipsOn = true;
};

} // namespace mirvano
