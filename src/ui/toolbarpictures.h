#pragma once

#include <QPixmap>

namespace mirvano {

// The four pictures of a toolbar image, all derived from its one piece of artwork: normal
// (flat), raised (a bevel that stands out), pressed (a sunken bevel, the artwork moved down
// and right) and disabled (grey and faint).
struct ToolbarPictures {
    QPixmap normal;
    QPixmap raised;
    QPixmap pressed;
    QPixmap disabled;

    // side: the image's size in pixels; the artwork takes the middle three quarters.
    static ToolbarPictures derive(const QPixmap& artwork, int side);
};

} // namespace mirvano
