#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>

namespace mirvano {

// Where the main window's controls stand: the fixed places of the normal window, and in the
// maximised window places computed from its size, so that the text boxes fill the screen.
// Geometry is in twips and the controls go by their object names.
class WindowLayout final {
public:
    using Geometry = QHash<QString, QRect>;

    struct State {
        // The controls' geometry before the layout; the places computed from others' heights read it.
        Geometry current;
        bool hintBarShown = false;
        int hintBarHeight = 0;
        // The small picture indicator beside the search panel is showing.
        bool pictureIndicatorShown = false;
        // The shown card's picture takes the whole text area (division "1/1").
        bool wholePicture = false;
    };

    struct Result {
        Geometry geometry;            // every control the layout places, with its new geometry
        QHash<QString, bool> visible; // controls the layout shows or hides
        int titleRightMargin = -1;    // the title box's line width, -1 to leave it
    };

    static Result normal(const State& state);
    // screen: the maximised window's size in twips.
    static Result maximised(const State& state, QSize screen);
};

} // namespace mirvano
