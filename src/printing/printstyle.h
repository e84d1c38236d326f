#pragma once

#include <QList>

namespace mirvano {

// The four layouts of a printed card, numbered as the print window shows them.
enum class PrintStyle { TitleRuleText = 1, TitleSourceRuleText = 2, TitleText = 3, TextOnly = 4 };

// What a style prints above the body text, top to bottom.
enum class PrintItem { TitleLine, SourceLine, Rule, BlankLine };

QList<PrintItem> itemsAboveBody(PrintStyle style);

} // namespace mirvano
