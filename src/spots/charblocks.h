#pragma once
#include <QtGlobal>
#if defined(__SSE2__)
#include <emmintrin.h>

// The fields of a spot are short UTF-16 texts, looked at character by
// character several times a spot (checked, then written to the daily log as
// bytes): eight characters at a time cost less than one each.
namespace CharBlocks {

// Calls block(v, at, lanes) over the n characters at s: eight at a time
// (lanes 8), the last block moved back to end with the text, so it may go
// over characters a block before already saw; a text of four to seven
// characters is two blocks of four (lanes 4, in the low half of v, the high
// half zero). Nothing past the end is read. block returns false to stop.
// False (and no call) for a text under four characters.
template <typename Block>
inline bool forEach(const char16_t *s, qsizetype n, Block &&block)
{
    if (n >= 8) {
        for (qsizetype at = 0;; at += 8) {
            if (at > n - 8)
                at = n - 8;
            if (!block(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + at)), at, 8) || at == n - 8)
                return true;
        }
    }
    if (n < 4)
        return false;
    if (block(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(s)), qsizetype(0), 4))
        block(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(s + n - 4)), n - 4, 4);
    return true;
}

// The bits of _mm_movemask_epi8 that belong to a block's lanes.
inline int laneBits(int lanes)
{
    return lanes == 8 ? 0xFFFF : 0xFF;
}

// Lanes of v equal to c, as a _mm_movemask_epi8 mask (two bits a lane).
inline int lanesEqual(__m128i v, char16_t c)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_set1_epi16(short(c))));
}

} // namespace CharBlocks
#endif
