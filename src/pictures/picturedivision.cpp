/*
 * Translates between divisions and their stored codes by searching one table in either direction.
 */
#include "pictures/picturedivision.h"

#include <utility>

namespace mirvano {

namespace {
const std::pair<PictureDivision, const char*> codes[] = {{PictureDivision::None, "ei"},
                                                         {PictureDivision::Whole, "1/1"},
                                                         {PictureDivision::Half, "1/2"},
                                                         {PictureDivision::Third, "1/3"}};
} // namespace

QString PictureDivisionCode::of(PictureDivision division)
{
    for (const auto& [known, code] : codes) {
        if (known == division)
            return QString::fromLatin1(code);
    }
    return QString();
}

std::optional<PictureDivision> PictureDivisionCode::parse(const QString& code)
{
    // Reading and writing are not symmetric here: an empty code reads as None, which of then
    // writes as "ei".
    if (code.isEmpty())
        return PictureDivision::None;
    for (const auto& [division, known] : codes) {
        // The match is exact, so "EI" or "1/2 " gives nullopt.
        if (code == QLatin1String(known))
            return division;
    }
    return std::nullopt;
}

} // namespace mirvano
