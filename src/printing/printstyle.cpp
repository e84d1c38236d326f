/*
 * Turns a card style into the ordered items printed above its body; TextOnly, or a value outside
 * the enum, gives an empty list.
 */
#include "printing/printstyle.h"

namespace mirvano {

QList<PrintItem> itemsAboveBody(PrintStyle style)
{
    using enum PrintItem;
    switch (style) {
    case PrintStyle::TitleRuleText:
        return {TitleLine, Rule, BlankLine};
    case PrintStyle::TitleSourceRuleText:
        return {TitleLine, SourceLine, Rule, BlankLine};
    case PrintStyle::TitleText:
        return {TitleLine, BlankLine};
    case PrintStyle::TextOnly:
        return {};
    }
    return {};
}

} // namespace mirvano
