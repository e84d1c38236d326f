#pragma once

#include <QString>

namespace mirvano {

// The numeric value of a typed answer: its leading number, spaces inside it ignored and a
// point as the decimal separator; 0 when it does not begin with a number.
class MarginValue final {
public:
    static double parse(const QString& text);
    static constexpr double minimum = 1000;
};

} // namespace mirvano
