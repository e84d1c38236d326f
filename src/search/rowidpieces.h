#pragma once

#include <QtGlobal>

#include <vector>

namespace mirvano {

// A range of a card table's row ids cut into pieces of nearly one width, so that workers can each
// read one: about `width` row ids a piece (the earlier ones one wider where the range does not
// divide evenly), at most `most` pieces.
class RowIdPieces final {
public:
    // The row ids after `after` up to and including `through`.
    struct Piece {
        qint64 after = 0;
        qint64 through = 0;
    };
    // first..last, both included, first <= last.
    static std::vector<Piece> split(qint64 first, qint64 last, qint64 width, qint64 most);
};

} // namespace mirvano
