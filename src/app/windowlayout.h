#pragma once

#include "platform/windowcontrol.h"

#include <QRect>
#include <QSize>

#include <array>
#include <optional>

namespace mirvano {

// Where the main window's controls stand: the fixed places of the normal window, and in the
// maximised window places computed from its size, so that the text boxes fill the screen.
// Geometry is in twips; the controls go by WindowControl. A pure function of the controls' design
// places, the window's size and a few flags.
class WindowLayout final {
public:
    using Geometry = std::array<QRect, windowControlCount>;

    struct State {
        // The controls' design places; the places computed from others' heights read them.
        Geometry current{};
        bool hintBarShown = false;
        int hintBarHeight = 0;
        // The record navigator has its bigger buttons (the setting).
        bool bigNavigator = false;
        // The small picture indicator beside the search panel is showing.
        bool pictureIndicatorShown = false;
        // The shown card's picture takes the whole text area.
        bool wholePicture = false;
    };

    struct Result {
        // Each control the layout places, with its new geometry.
        std::array<std::optional<QRect>, windowControlCount> geometry{};
        // Controls the layout shows or hides.
        std::array<std::optional<bool>, windowControlCount> visible{};
        int titleRightMargin = -1; // the title box's line width, -1 to leave it
    };

    static Result normal(const State& state);
    // screen: the maximised window's size in twips.
    static Result maximised(const State& state, QSize screen);
};

} // namespace mirvano
