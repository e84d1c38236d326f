#include "search/wordfinder.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirvano {

namespace {

bool sameChars(const char16_t* a, const char16_t* b, qsizetype count)
{
    return std::memcmp(a, b, size_t(count) * sizeof(char16_t)) == 0;
}

} // namespace

WordFinder::WordFinder(QString word) : m_word(std::move(word)) {}

qsizetype WordFinder::indexIn(QStringView text, qsizetype from) const
{
    const qsizetype length = m_word.size();
    if (from < 0 || from > text.size())
        return -1;
    if (length <= 1)
        return length == 0 ? from : text.indexOf(m_word.front(), from);
    const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
    const auto* word = reinterpret_cast<const char16_t*>(m_word.constData());
    // The last position where the word still fits.
    const qsizetype lastStart = text.size() - length;
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(short(word[0]));
    const __m128i last = _mm_set1_epi16(short(word[length - 1]));
    // Each block tests the eight starts at..at+7; their last characters reach at+7+length-1.
    for (; at + 7 <= lastStart; at += 8) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at + length - 1));
        // Two mask bits a character.
        auto candidates = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(starts, first), _mm_cmpeq_epi16(ends, last))));
        while (candidates != 0) {
            const int offset = std::countr_zero(candidates) / 2;
            if (sameChars(chars + at + offset + 1, word + 1, length - 2))
                return at + offset;
            candidates &= ~(3U << (offset * 2));
        }
    }
#endif
    for (; at <= lastStart; ++at) {
        if (chars[at] == word[0] && chars[at + length - 1] == word[length - 1] &&
            sameChars(chars + at + 1, word + 1, length - 2))
            return at;
    }
    return -1;
}

WordFinder::Match WordFinder::matchIn(QStringView text, qsizetype from) const
{
    Match match;
    match.at = indexIn(text, from);
    match.again = match.at >= 0 && indexIn(text, match.at + 1) >= 0;
    return match;
}

} // namespace mirvano
