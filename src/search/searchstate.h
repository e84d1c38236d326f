#pragma once

namespace mirvano {

// SearchState and SearchStart of the main window, kept between presses while the program runs.
struct SearchState {
    enum Phase {
        // The next press starts a new search at the first card.
        NewSearch = 1,
        // The last hit was the shown card's last occurrence; the next press moves on to the next card.
        NextCard = 2,
        // More occurrences remain in the shown card; the next press continues there.
        SameCard = 3,
    };

    Phase phase = NewSearch;
    // 1-based position in the shown card's searched text where the next look-up begins.
    int start = 1;

    // "X" and the end of a search.
    void reset()
    {
        phase = NewSearch;
        start = 1;
    }
};

} // namespace mirvano
