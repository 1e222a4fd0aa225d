/*
 * Byte-level scans for the search, each with a sixteen-bytes-at-a-time SSE2 loop followed by a
 * byte loop that finishes the tail, or does all the work without SSE2. surveyBytes reports whether
 * a buffer is pure ASCII and whether it holds a CR not followed by LF. nextNonAscii and
 * countLineFeeds walk a range. TBytesFinder picks two rare bytes of its text in the constructor
 * using commonness, sifts candidate places by both at once, and confirms each one with sameAt.
 */
#include "search/bytescan.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::search {

namespace {

inline unsigned char upCase(unsigned char c)
{
    // Only ASCII letters change; bytes of 0x80 and above stay as they are.
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

// __builtin_ctz is undefined for 0; every caller passes a mask already tested as nonzero.
inline int lowestBit(unsigned mask) { return __builtin_ctz(mask); }

#if defined(__SSE2__)
inline __m128i load(Bytes p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
#endif

// How often a byte is seen in pages, on a rough scale: space and the common
// small letters most, marks of the markup and digits less, capitals, other
// marks and bytes beyond ASCII least.
int commonness(unsigned char c)
{
    static constexpr std::string_view byFrequency = "etaoinsrhldcumfpgwybvkxjqz";
    if (c == ' ')
        return 255;
    if (c >= 'a' && c <= 'z')
        return 240 - 4 * static_cast<int>(byFrequency.find(static_cast<char>(c)));
    if (c >= 'A' && c <= 'Z')
        return commonness(static_cast<unsigned char>(c + 32)) - 100;
    if (std::string_view("<>/=\"\n\t").find(static_cast<char>(c)) != std::string_view::npos)
        return 200;
    if (std::string_view(".,-:;_'()").find(static_cast<char>(c)) != std::string_view::npos)
        return 170;
    if (c >= '0' && c <= '9')
        return 150;
    return c < 0x80 ? 120 : 60;
}

} // namespace

TByteSurvey surveyBytes(Bytes d, qsizetype n)
{
    TByteSurvey survey;
    qsizetype i = 0;
    auto carriageReturnAt = [&](qsizetype at) {
        // A CR in the last byte has nothing after it and counts as lone.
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
        // movemask reads each byte's top bit; OR-ing the four blocks with their CR matches leaves
        // all top bits clear only when no byte is 0x80 or above and none is a CR.
        return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, e)), crs)) == 0;
    };
    for (; i + 16 <= n; i += 16) {
        // The 64-byte pass is tried only where i is a multiple of 64; after a block that held
        // something, the loop goes on sixteen bytes at a time up to the next such point.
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
        // Once a lone CR is found, the other CRs need no check.
        for (; crs && !survey.LoneCarriageReturn; crs &= crs - 1)
            carriageReturnAt(i + lowestBit(crs));
        // Both answers are final here, so the rest of the buffer is skipped.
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
        // Bit k of the mask belongs to byte i + k, so the lowest set bit is the first non-ASCII
        // byte.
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
        // A match gives 0xFF, that is -1, in its lane, so subtracting adds 1; at most 255 rounds
        // keep a lane from wrapping past 255.
        for (int k = 0; k < 255 && i + 16 <= to; ++k, i += 16)
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(load(d + i), lf));
        // _mm_sad_epu8 against zero sums each half's eight lanes; for example, three line feeds in
        // one block add 3.
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; i < to; ++i)
        count += d[i] == '\n';
    return count;
}

TBytesFinder::TBytesFinder(std::string_view text, bool upperCased) : m_text(text), m_upperCased(upperCased)
{
    const qsizetype m = static_cast<qsizetype>(m_text.size());
    auto probe = [&](qsizetype at) {
        const unsigned char c = static_cast<unsigned char>(m_text[static_cast<std::size_t>(at)]);
        const bool letter = upperCased && c >= 'A' && c <= 'Z';
        // With upperCased, a letter is stored as its small form with Fold 0x20: buffer 'A' (0x41 |
        // 0x20 = 0x61) and 'a' both give Value 'a'.
        return Probe{at, static_cast<unsigned char>(letter ? c | 0x20 : c), static_cast<unsigned char>(letter ? 0x20 : 0)};
    };
    auto cost = [&](qsizetype at) {
        const unsigned char c = static_cast<unsigned char>(m_text[static_cast<std::size_t>(at)]);
        // Without case a letter is seen as often as its two forms together.
        return upperCased && c >= 'A' && c <= 'Z' ? commonness(static_cast<unsigned char>(c + 32)) + 10 : commonness(c);
    };
    if (m == 0)
        return;
    qsizetype rarest = 0;
    for (qsizetype k = 1; k < m; ++k) {
        // Strictly lower cost wins, so ties keep the earliest byte.
        if (cost(k) < cost(rarest))
            rarest = k;
    }
    // The second is the rarest of the other bytes that differ from the first
    // (the same byte twice sifts little better than once).
    qsizetype second = rarest == 0 ? m - 1 : 0;
    for (qsizetype k = 0; k < m; ++k) {
        if (k == rarest)
            continue;
        const bool differs = m_text[k] != m_text[rarest];
        const bool secondDiffers = m_text[second] != m_text[rarest];
        // A byte that differs from the rarest is preferred over one that does not; between two
        // alike in that respect, the lower cost wins. For "a1", '1' (150) is the rarest and 'a'
        // (236) is the second. With a one-byte text, both probes are that byte.
        if ((differs && !secondDiffers) || (differs == secondDiffers && cost(k) < cost(second)))
            second = k;
    }
    m_first = probe(rarest);
    m_second = probe(second);
}

bool TBytesFinder::sameAt(Bytes p) const
{
    const auto *t = reinterpret_cast<const unsigned char *>(m_text.data());
    const std::size_t m = m_text.size();
    if (!m_upperCased)
        return std::memcmp(p, t, m) == 0;
    for (std::size_t k = 0; k < m; ++k) {
        // Only the buffer byte is upper-cased, so a match needs the text to be in capitals
        // already.
        if (upCase(p[k]) != t[k])
            return false;
    }
    return true;
}

qsizetype TBytesFinder::Find(Bytes d, qsizetype from, qsizetype end, qsizetype n) const
{
    const qsizetype m = static_cast<qsizetype>(m_text.size());
    // An empty text matches at from itself, as long as from lies before end.
    if (m == 0)
        return from < end ? from : -1;
    // Past n - m the text cannot fit: with n = 10 and m = 4 the last start is 6, so end becomes 7.
    if (end > n - m + 1)
        end = n - m + 1;
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i value1 = _mm_set1_epi8(static_cast<char>(m_first.Value));
    const __m128i fold1 = _mm_set1_epi8(static_cast<char>(m_first.Fold));
    const __m128i value2 = _mm_set1_epi8(static_cast<char>(m_second.Value));
    const __m128i fold2 = _mm_set1_epi8(static_cast<char>(m_second.Fold));
    const qsizetype reach = std::max(m_first.Offset, m_second.Offset);
    // Adding reach keeps both loads, at the larger probe offset, inside n; the byte loop below
    // finishes what this loop leaves.
    for (; i < end && i + reach + 16 <= n; i += 16) {
        const __m128i a = _mm_or_si128(load(d + i + m_first.Offset), fold1);
        const __m128i b = _mm_or_si128(load(d + i + m_second.Offset), fold2);
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, value1), _mm_cmpeq_epi8(b, value2))));
        for (; mask; mask &= mask - 1) {
            const qsizetype at = i + lowestBit(mask);
            // Bits rise with position, so a candidate at or past end means none before end
            // remains.
            if (at >= end)
                return -1;
            if (sameAt(d + at))
                return at;
        }
    }
#endif
    // The probes only sift; every candidate is confirmed by sameAt, and here every remaining place
    // is.
    for (; i < end; ++i) {
        if (sameAt(d + i))
            return i;
    }
    return -1;
}

qsizetype findBytes(Bytes d, qsizetype from, qsizetype end, qsizetype n, std::string_view text, bool upperCased)
{
    // The probes are chosen afresh on each call; repeated searches for one text can keep a
    // TBytesFinder instead.
    return TBytesFinder(text, upperCased).Find(d, from, end, n);
}

} // namespace qv::search
