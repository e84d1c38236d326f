#include "language/programname.h"

#include <array>

namespace mirvano {

namespace {
constexpr QStringView name = u"Mirvano";

// The case endings of a three-syllable name in -o with back vowels ("kimono"), singular then plural
// (the plural genitive and partitive in both their forms), and nothing else: no possessive suffixes,
// clitics or compounds, so that a slip such as "Mirvanossx" or "Mirvanoo" is still underlined.
constexpr std::array<QStringView, 29> caseEndings = {
    u"",     u"n",    u"a",    u"ssa",  u"sta",  u"on",    u"lla",  u"lta", u"lle",  u"na",
    u"ksi",  u"tta",  u"t",    u"jen",  u"iden", u"itten", u"ja",   u"ita", u"issa", u"ista",
    u"ihin", u"illa", u"ilta", u"ille", u"ina",  u"iksi",  u"itta", u"ine", u"in"};
} // namespace

bool ProgramName::isFormOf(QStringView word)
{
    if (!word.startsWith(name))
        return false;
    const QStringView ending = word.sliced(name.size());
    for (const QStringView each : caseEndings) {
        if (ending == each)
            return true;
    }
    return false;
}

} // namespace mirvano
