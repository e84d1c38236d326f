#include "pictures/divisionlayout.h"

namespace mirvano {

namespace {
struct Division {
    const char* code;
    int textWidth; // 0: the text box is hidden
    int pictureLeft;
    int pictureWidth;
};

constexpr Division divisions[] = {
    {"1/1", 0, 45, 8130},
    {"1/2", 4250, 4350, 3800},
    {"1/3", 5725, 5850, 2325},
};
} // namespace

CardPictureLayout DivisionLayout::textOnly()
{
    return CardPictureLayout{true, fullTextWidth, false, QRect()};
}

std::optional<CardPictureLayout> DivisionLayout::forCode(const QString& code)
{
    if (code.isEmpty() || code == QLatin1String("ei"))
        return textOnly();
    for (const Division& d : divisions) {
        if (code == QLatin1String(d.code))
            return CardPictureLayout{d.textWidth > 0, d.textWidth, true,
                                     QRect(d.pictureLeft, pictureTop, d.pictureWidth, pictureHeight)};
    }
    return std::nullopt;
}

std::optional<CardPictureLayout> DivisionLayout::decide(bool pictureFileExists, const QString& code)
{
    if (!pictureFileExists)
        return textOnly();
    return forCode(code);
}

QString DivisionLayout::menuCode(const QString& code)
{
    return code.isEmpty() || code == QLatin1String("-") ? QStringLiteral("ei") : code;
}

} // namespace mirvano
