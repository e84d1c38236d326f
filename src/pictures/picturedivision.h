#pragma once

#include <QString>

#include <optional>

namespace mirvano {

// How a card's picture shares the card area with its text, stored in the field Temp1.
enum class PictureDivision {
    None,  // text only: "ei", or empty
    Whole, // the picture instead of the text: "1/1"
    Half,  // "1/2"
    Third, // "1/3"
};

// The stored codes of the divisions, the one place that knows them.
class PictureDivisionCode final {
public:
    // The stored code; None is written "ei".
    static QString of(PictureDivision division);
    // The division of a stored code: empty and "ei" are None; nullopt for any other text,
    // which the card keeps as it is.
    static std::optional<PictureDivision> parse(const QString& code);
};

} // namespace mirvano
