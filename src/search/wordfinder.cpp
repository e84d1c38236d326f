#include "search/wordfinder.h"

#include "search/searchtext.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirvano {

WordFinder::WordFinder(QString word) : m_word(std::move(word)) {}

bool WordFinder::occursAt(QStringView text, qsizetype start) const
{
    const auto* word = reinterpret_cast<const char16_t*>(m_word.constData());
    for (qsizetype j = 0; j < m_word.size(); ++j) {
        if (SearchText::loweredAt(text, start + j) != word[j])
            return false;
    }
    return true;
}

qsizetype WordFinder::indexIn(QStringView text, qsizetype from) const
{
    const qsizetype length = m_word.size();
    if (from < 0 || from > text.size())
        return -1;
    if (length == 0)
        return from;
    // The last position where the word still fits.
    const qsizetype lastStart = text.size() - length;
    qsizetype at = from;
#if defined(__SSE2__)
    const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
    // Below 0x100 a character lowers to the word's w only if it is w or w's capital, and both
    // read as w with 0x20 set; a character from 0x100 up may lower to anything and makes its
    // place a candidate.
    const auto* word = reinterpret_cast<const char16_t*>(m_word.constData());
    const __m128i caseBit = _mm_set1_epi16(0x20);
    const __m128i first = _mm_set1_epi16(short(word[0] | 0x20));
    const __m128i last = _mm_set1_epi16(short(word[length - 1] | 0x20));
    const __m128i highByte = _mm_set1_epi16(short(0xFF00));
    const __m128i zero = _mm_setzero_si128();
    // Each block tests the eight starts at..at+7; their last characters reach at+7+length-1.
    for (; at + 7 <= lastStart; at += 8) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at + length - 1));
        // Two mask bits a character.
        auto candidates =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(_mm_or_si128(starts, caseBit), first),
                                                     _mm_cmpeq_epi16(_mm_or_si128(ends, caseBit), last))));
        const auto belowLatin1End = unsigned(
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(starts, ends), highByte), zero)));
        candidates |= ~belowLatin1End & 0xFFFFU;
        while (candidates != 0) {
            const int offset = std::countr_zero(candidates) / 2;
            if (occursAt(text, at + offset))
                return at + offset;
            candidates &= ~(3U << (offset * 2));
        }
    }
#endif
    // The same test, one place at a time, for the places after the last whole block.
    const char16_t firstFolded = m_word.front().unicode() | 0x20;
    for (; at <= lastStart; ++at) {
        const char16_t c = text[at].unicode();
        if ((c >= 0x100 || (c | 0x20) == firstFolded) && occursAt(text, at))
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
