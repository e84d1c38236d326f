/*
 * Cuts a closed range of row ids into consecutive pieces, each starting where the one before
 * ended.
 */
#include "search/rowidpieces.h"

#include <algorithm>

namespace mirvano {

std::vector<RowIdPieces::Piece> RowIdPieces::split(qint64 first, qint64 last, qint64 width, qint64 most)
{
    const qint64 span = last - first + 1;
    const qint64 count = std::clamp<qint64>(span / width, 1, most);
    std::vector<Piece> pieces(static_cast<std::size_t>(count));
    // Without a product that could overflow.
    qint64 after = first - 1;
    for (qint64 i = 0; i < count; ++i) {
        Piece& piece = pieces[std::size_t(i)];
        piece.after = after;
        // Row ids 1 to 10 at width 3, with most 8, make three pieces ending at 4, 7 and 10.
        piece.through = i + 1 == count ? last : after + span / count + (i < span % count ? 1 : 0);
        after = piece.through;
    }
    return pieces;
}

} // namespace mirvano
