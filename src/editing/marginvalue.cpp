/*
 * Collects a leading number character by character and converts it: "1 200,5" gives 1200, because
 * the comma ends it.
 */
#include "editing/marginvalue.h"

namespace mirvano {

double MarginValue::parse(const QString& text)
{
    QString number;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        // A sign counts only as the first character kept.
        if (number.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            number += c;
            continue;
        }
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            continue;
        }
        if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
            continue;
        }
        break;
    }
    // A lone sign or point fails to convert and gives 0.
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

} // namespace mirvano
