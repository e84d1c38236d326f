#pragma once

#include <QtGlobal>

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirvano::rtf {

// Copies the run of printable ASCII at p below '{', other than the backslash, into out as
// UTF-16, sixteen bytes at a time while sixteen are left, and returns where the run stopped;
// the rest is the caller's. Each block writes all sixteen characters before counting how many
// belong to the run, so a block is taken only where out has room for sixteen before outEnd.
inline const uchar* widenAsciiRun(const uchar* p, const uchar* end, char16_t*& out, const char16_t* outEnd)
{
#if defined(__SSE2__)
    const __m128i belowPrintable = _mm_set1_epi8(0x1F);
    const __m128i openBrace = _mm_set1_epi8('{');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i zero = _mm_setzero_si128();
    // Which of sixteen bytes belong to a run, as the low bits of a mask; all sixteen are written.
    const auto block = [&](const uchar* at, char16_t* to) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Signed compares: bytes of 0x80 and above are negative and fall out with the controls.
        // Everything from '{' up ends a run: the braces, and '|' and '~', which are rare enough in
        // text to be left to the caller.
        const __m128i inRange =
            _mm_and_si128(_mm_cmpgt_epi8(bytes, belowPrintable), _mm_cmplt_epi8(bytes, openBrace));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(bytes, zero));
        return unsigned(_mm_movemask_epi8(_mm_andnot_si128(_mm_cmpeq_epi8(bytes, backslash), inRange)));
    };
    // Thirty-two bytes a step: most runs of text end within one, so the loop's end is foreseen.
    while (end - p >= 32 && outEnd - out >= 32) {
        const unsigned inRun = block(p, out) | block(p + 16, out + 16) << 16;
        const int taken = std::countr_one(inRun);
        p += taken;
        out += taken;
        if (taken < 32)
            return p;
    }
    while (end - p >= 16 && outEnd - out >= 16) {
        const int taken = std::countr_one(block(p, out));
        p += taken;
        out += taken;
        if (taken < 16)
            break;
    }
#else
    Q_UNUSED(end);
    Q_UNUSED(out);
    Q_UNUSED(outEnd);
#endif
    return p;
}

} // namespace mirvano::rtf
