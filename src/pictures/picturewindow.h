#pragma once

#include "pictures/picturewindowgeometry.h"

#include <QSize>
#include <QWidget>

class QImage;
class QLabel;
class QMenuBar;

namespace mirvano {

// The picture window "Kuva" (object name Form5): the shown card's picture at its own size, beside the main
// window and not modal. It holds no data; its owner puts the pictures in and sizes it.
class PictureWindow final : public QWidget {
    Q_OBJECT
public:
    explicit PictureWindow(QWidget* parent);

    // Puts a picture into the picture box, which takes the picture's size, or as much of it as the
    // screen has room for with its proportions kept.
    void setPicture(const QImage& picture);
    // Empties the picture box; the window says that the card has no picture.
    void clearPicture();
    // The picture box's size in twips.
    QSize pictureSizeTwips() const;
    // The window's size in twips as last set, kept exact.
    QSize sizeTwips() const { return m_sizeTwips; }
    void setSizeTwips(QSize size);
    void moveTo(PictureWindowGeometry::Place place);

Q_SIGNALS:
    // Closed by "Sulje" (true) or otherwise, such as by the close box (false).
    void closed(bool bySulje);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();

    QMenuBar* m_menuBar = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_noPicture = nullptr;
    QSize m_sizeTwips;
    bool m_closingBySulje = false;
};

} // namespace mirvano
