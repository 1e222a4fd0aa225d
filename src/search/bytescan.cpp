#include "search/bytescan.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::search {

namespace {

inline unsigned char upCase(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

inline int lowestBit(unsigned mask) { return __builtin_ctz(mask); }

#if defined(__SSE2__)
inline __m128i load(Bytes p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }

// a..z to A..Z, every other byte as it is.
inline __m128i upCase16(__m128i v)
{
    const __m128i t = _mm_sub_epi8(v, _mm_set1_epi8('a'));
    const __m128i lower = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(25)), t);
    return _mm_sub_epi8(v, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
}
#endif

bool sameAt(Bytes d, std::string_view text, bool upperCased)
{
    if (!upperCased)
        return std::memcmp(d, text.data(), text.size()) == 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (upCase(d[k]) != static_cast<unsigned char>(text[k]))
            return false;
    }
    return true;
}

} // namespace

TByteSurvey surveyBytes(Bytes d, qsizetype n)
{
    TByteSurvey survey;
    qsizetype i = 0;
    auto carriageReturnAt = [&](qsizetype at) {
        if (at + 1 >= n || d[at + 1] != '\n')
            survey.LoneCarriageReturn = true;
    };
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    // Most blocks hold neither: 64 bytes are passed with one test.
    auto plain = [&](Bytes p) {
        const __m128i a = load(p), b = load(p + 16), c = load(p + 32), e = load(p + 48);
        const __m128i crs = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, cr), _mm_cmpeq_epi8(b, cr)),
                                         _mm_or_si128(_mm_cmpeq_epi8(c, cr), _mm_cmpeq_epi8(e, cr)));
        return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, e)), crs)) == 0;
    };
    for (; i + 16 <= n; i += 16) {
        if ((i & 63) == 0) {
            while (i + 64 <= n && plain(d + i))
                i += 64;
            if (i + 16 > n)
                break;
        }
        const __m128i v = load(d + i);
        const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
        unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        if ((high | crs) == 0)
            continue;
        if (high)
            survey.Ascii = false;
        for (; crs && !survey.LoneCarriageReturn; crs &= crs - 1)
            carriageReturnAt(i + lowestBit(crs));
        if (!survey.Ascii && survey.LoneCarriageReturn)
            return survey;
    }
#endif
    for (; i < n; ++i) {
        if (d[i] >= 0x80)
            survey.Ascii = false;
        else if (d[i] == '\r')
            carriageReturnAt(i);
    }
    return survey;
}

qsizetype nextNonAscii(Bytes d, qsizetype from, qsizetype n)
{
    qsizetype i = from;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(load(d + i)));
        if (mask != 0)
            return i + lowestBit(mask);
    }
#endif
    while (i < n && d[i] < 0x80)
        ++i;
    return i;
}

qsizetype countLineFeeds(Bytes d, qsizetype from, qsizetype to)
{
    qsizetype count = 0;
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= to) {
        // Up to 255 blocks counted per byte lane, then summed.
        __m128i lanes = zero;
        for (int k = 0; k < 255 && i + 16 <= to; ++k, i += 16)
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(load(d + i), lf));
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; i < to; ++i)
        count += d[i] == '\n';
    return count;
}

qsizetype findBytes(Bytes d, qsizetype from, qsizetype end, qsizetype n, std::string_view text, bool upperCased)
{
    const qsizetype m = static_cast<qsizetype>(text.size());
    if (m == 0)
        return from < end ? from : -1;
    if (end > n - m + 1)
        end = n - m + 1;
    qsizetype i = from;
#if defined(__SSE2__)
    // Candidates are where the first and the last byte of text both fit;
    // the bytes between are compared only there.
    const __m128i first = _mm_set1_epi8(static_cast<char>(text.front()));
    const __m128i last = _mm_set1_epi8(static_cast<char>(text.back()));
    for (; i < end && i + m - 1 + 16 <= n; i += 16) {
        __m128i a = load(d + i);
        __m128i b = load(d + i + m - 1);
        if (upperCased) {
            a = upCase16(a);
            b = upCase16(b);
        }
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        for (; mask; mask &= mask - 1) {
            const qsizetype at = i + lowestBit(mask);
            if (at >= end)
                return -1;
            if (sameAt(d + at, text, upperCased))
                return at;
        }
    }
#endif
    for (; i < end; ++i) {
        if (sameAt(d + i, text, upperCased))
            return i;
    }
    return -1;
}

} // namespace qv::search
