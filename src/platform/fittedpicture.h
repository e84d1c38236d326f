#pragma once

#include <QLabel>

namespace mirvano {

// A picture box that shows its picture as large as the box allows with the picture's proportions
// kept, centred; the box's background shows beside it. The picture is kept at its own size.
class FittedPicture final : public QLabel {
    Q_OBJECT
public:
    explicit FittedPicture(QWidget* parent = nullptr);

    // Where the picture is drawn in the box; empty without a picture.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mirvano
