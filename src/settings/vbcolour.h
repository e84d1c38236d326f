#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace mirvano {

// Colours as stored: the decimal text of a 32-bit value with red in the low byte
// (0x00BBGGRR); values with the high bit set name a system colour.
class VbColour final {
public:
    static std::optional<QColor> parse(const QString& text);
    static QString format(const QColor& colour);
};

} // namespace mirvano
