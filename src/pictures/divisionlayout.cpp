/*
 * Works out how a card's text box and picture share the card area, as plain values; nothing here
 * touches a widget. decide settles on text only or hands the code to forCode, which parses it and
 * looks the division up in one table. An empty optional tells the caller to leave its layout
 * alone.
 */
#include "pictures/divisionlayout.h"

namespace mirvano {

namespace {
struct Division {
    PictureDivision division;
    int textWidth; // 0: the text box is hidden
    int pictureLeft;
    int pictureWidth;
};

// For Half the text is 4250 wide and the picture runs from 4350 to 4350 + 3800 = 8150, so the two
// never overlap.
constexpr Division divisions[] = {
    {PictureDivision::Whole, 0, 45, 8130},
    {PictureDivision::Half, 4250, 4350, 3800},
    {PictureDivision::Third, 5725, 5850, 2325},
};
} // namespace

CardPictureLayout DivisionLayout::textOnly()
{
    return CardPictureLayout{true, fullTextWidth, false, QRect()};
}

CardPictureLayout DivisionLayout::forDivision(PictureDivision division)
{
    for (const Division& d : divisions) {
        if (d.division == division)
            return CardPictureLayout{d.textWidth > 0, d.textWidth, true,
                                     QRect(d.pictureLeft, pictureTop, d.pictureWidth, pictureHeight)};
    }
    // None has no row in the table, so it ends here.
    return textOnly();
}

std::optional<CardPictureLayout> DivisionLayout::forCode(const QString& code)
{
    const std::optional<PictureDivision> division = PictureDivisionCode::parse(code);
    if (!division)
        return std::nullopt;
    return forDivision(*division);
}

std::optional<CardPictureLayout> DivisionLayout::decide(bool pictureFileExists, const QString& code)
{
    if (!pictureFileExists)
        return textOnly();
    return forCode(code);
}

std::optional<PictureDivision> DivisionLayout::menuDivision(const QString& code)
{
    // parse does not know "-", so it is caught first.
    return code == QLatin1String("-") ? PictureDivision::None : PictureDivisionCode::parse(code);
}

} // namespace mirvano
