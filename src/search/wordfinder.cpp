#include "search/wordfinder.h"

#include "searchindex/lowercase.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirvano {

#if defined(__SSE2__)
namespace {

// The characters of a block of places in the vector extension of GCC and Clang: the same code
// makes SSE2 of eight places and, in a function built for AVX2, AVX2 of sixteen.
template <int Places> struct Lanes;
template <> struct Lanes<8> {
    typedef quint16 Chars __attribute__((vector_size(16)));
};
template <> struct Lanes<16> {
    typedef quint16 Chars __attribute__((vector_size(32)));
};

// Two bits a place, set where the place's lane is set.
template <class Chars> [[gnu::always_inline]] inline unsigned laneBits(const Chars& lanes)
{
    unsigned bits = 0;
    for (size_t half = 0; half < sizeof(Chars) / 16; ++half) {
        __m128i part;
        std::memcpy(&part, reinterpret_cast<const char*>(&lanes) + half * 16, sizeof part);
        bits |= unsigned(_mm_movemask_epi8(part)) << (half * 16);
    }
    return bits;
}

} // namespace
#endif

WordFinder::WordFinder(QString word) : m_word(std::move(word)) {}

bool WordFinder::occursAt(QStringView text, qsizetype start) const
{
    const auto* word = reinterpret_cast<const char16_t*>(m_word.constData());
    for (qsizetype j = 0; j < m_word.size(); ++j) {
        if (LowerCase::at(text, start + j) != word[j])
            return false;
    }
    return true;
}

#if defined(__SSE2__)
template <int Places>
[[gnu::always_inline]] inline WordFinder::Scan WordFinder::scanBlocks(QStringView text, qsizetype at,
                                                                      qsizetype lastStart) const
{
    using Chars = typename Lanes<Places>::Chars;
    const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype length = m_word.size();
    // Below 0x100 a character lowers to the word's w only if it is w or w's capital, and both
    // read as w with 0x20 set; a character from 0x100 up may lower to anything and makes its
    // place a candidate.
    const Chars first = Chars{} + quint16(m_word.front().unicode() | 0x20);
    const Chars last = Chars{} + quint16(m_word.back().unicode() | 0x20);
    constexpr unsigned allPlaces = ~0U >> (32 - 2 * Places);
    // Each block tests the places at..at+Places-1; their last characters reach
    // at+Places-1+length-1.
    for (; at + Places - 1 <= lastStart; at += Places) {
        Chars starts;
        Chars ends;
        std::memcpy(&starts, chars + at, sizeof starts);
        std::memcpy(&ends, chars + at + length - 1, sizeof ends);
        const auto both = ((starts | 0x20) == first) & ((ends | 0x20) == last);
        const auto belowLatin1End = ((starts | ends) & 0xFF00) == 0;
        unsigned candidates = laneBits(both) | (~laneBits(belowLatin1End) & allPlaces);
        while (candidates != 0) {
            const int offset = std::countr_zero(candidates) / 2;
            if (occursAt(text, at + offset))
                return {at + offset, at};
            candidates &= ~(3U << (offset * 2));
        }
    }
    return {-1, at};
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] WordFinder::Scan WordFinder::scanWideBlocks(QStringView text, qsizetype at,
                                                                    qsizetype lastStart) const
{
    return scanBlocks<16>(text, at, lastStart);
}
#endif
#endif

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
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        const Scan scan = scanWideBlocks(text, at, lastStart);
        if (scan.found >= 0)
            return scan.found;
        at = scan.at;
    }
#endif
    const Scan scan = scanBlocks<8>(text, at, lastStart);
    if (scan.found >= 0)
        return scan.found;
    at = scan.at;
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
