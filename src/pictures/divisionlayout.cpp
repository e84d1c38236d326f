#include "pictures/divisionlayout.h"

namespace mirvano {

namespace {
// In twips of the normal window, whose text box starts at 45.
struct Division {
    PictureDivision division;
    int textWidth; // 0: the text box is hidden
    int pictureLeft;
    int pictureWidth;
};

constexpr int designLeft = 45;

constexpr Division divisions[] = {
    {PictureDivision::Whole, 0, 45, 8130},
    {PictureDivision::Half, 4250, 4350, 3800},
    {PictureDivision::Third, 5725, 5850, 2325},
};

// A distance from the design area's left edge, carried over to an area of the given width.
int scaled(int designOffset, int width)
{
    return int((qint64(designOffset) * width + DivisionLayout::fullTextWidth / 2) /
               DivisionLayout::fullTextWidth);
}
} // namespace

CardPictureLayout DivisionLayout::textOnly(const CardArea& area)
{
    return CardPictureLayout{true, area.place.width(), false, QRect()};
}

CardPictureLayout DivisionLayout::forDivision(PictureDivision division, const CardArea& area)
{
    // A spread window shows the text of a card whose picture would take its place.
    if (division == PictureDivision::Whole && area.spread)
        return textOnly(area);
    const QRect& place = area.place;
    for (const Division& d : divisions) {
        if (d.division != division)
            continue;
        // Both edges are carried over, so the picture ends where the area does.
        const int left = scaled(d.pictureLeft - designLeft, place.width());
        const int right = scaled(d.pictureLeft - designLeft + d.pictureWidth, place.width());
        return CardPictureLayout{d.textWidth > 0, scaled(d.textWidth, place.width()), true,
                                 QRect(place.left() + left, place.top(), right - left, place.height())};
    }
    return textOnly(area);
}

std::optional<CardPictureLayout> DivisionLayout::forCode(const QString& code, const CardArea& area)
{
    const std::optional<PictureDivision> division = PictureDivisionCode::parse(code);
    if (!division)
        return std::nullopt;
    return forDivision(*division, area);
}

std::optional<CardPictureLayout> DivisionLayout::decide(bool pictureFileExists, const QString& code,
                                                        const CardArea& area)
{
    if (!pictureFileExists)
        return textOnly(area);
    return forCode(code, area);
}

std::optional<PictureDivision> DivisionLayout::menuDivision(const QString& code)
{
    // parse does not know "-", so it is caught first.
    return code == QLatin1String("-") ? PictureDivision::None : PictureDivisionCode::parse(code);
}

} // namespace mirvano
