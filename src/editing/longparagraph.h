#pragma once

#include <QtGlobal>

class QString;

namespace mirvano::LongParagraph {

// A box shows a paragraph up to this many characters. Qt lays a paragraph out whole before it
// shows any of it, in time that grows faster than its length: a longer one would hold the window
// for seconds (a million characters about two, ten million over fifteen).
constexpr qsizetype MaxShownLength = 250'000;

// The length of the longest paragraph of a plain text whose paragraphs end in '\n' or U+2029.
qsizetype longestIn(const QString& text);

} // namespace mirvano::LongParagraph
