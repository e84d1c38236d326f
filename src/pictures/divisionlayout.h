#pragma once

#include "pictures/picturedivision.h"

#include <QRect>
#include <QString>

#include <optional>

namespace mirvano {

// How the text box and the picture share the card area, in twips of the window.
struct CardPictureLayout {
    // The text box and its caption "Teksti:".
    bool textShown = true;
    int textWidth = 0;
    // The picture and its caption "Kuva:", whose left edge follows the picture's.
    bool pictureShown = false;
    QRect pictureArea;

    bool operator==(const CardPictureLayout&) const = default;
};

// The area the text box and the picture share: the text box's place in the window.
struct CardArea {
    // The text box's place in the normal window.
    QRect place{45, 1290, 8130, 2895};
    // The window is spread over a bigger size (maximised, or made bigger by the user), where a
    // picture that would take the whole area gives way to the text.
    bool spread = false;

    bool operator==(const CardArea&) const = default;
};

// The card area of each division. The normal window's places are the design's; a bigger area
// keeps their proportions, so the text and the picture never overlap.
class DivisionLayout final {
public:
    static constexpr int fullTextWidth = 8130;
    static constexpr int pictureTop = 1290;
    static constexpr int pictureHeight = 2895;

    static CardPictureLayout textOnly(const CardArea& area = {});
    static CardPictureLayout forDivision(PictureDivision division, const CardArea& area = {});
    // The layout of a stored code when the picture file is there; nullopt for a code that is none
    // of the four, which leaves the layout as it was.
    static std::optional<CardPictureLayout> forCode(const QString& code, const CardArea& area = {});
    // The card's layout: text only when the picture file is missing, else by the code.
    static std::optional<CardPictureLayout> decide(bool pictureFileExists, const QString& code,
                                                   const CardArea& area = {});
    // The division whose menu item shows checked for a stored code: "-" reads as none too.
    static std::optional<PictureDivision> menuDivision(const QString& code);
};

} // namespace mirvano
