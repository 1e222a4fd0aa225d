#include "search/filetextsearch.h"

#include "platform/textcodec.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::search {

namespace {

using Bytes = const unsigned char *;

// How much of the buffer is looked through between two polls.
constexpr qsizetype kWindow = qsizetype(1) << 20;

inline unsigned char upCase(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

// The first byte at or after from that is not ASCII, or n.
qsizetype nextNonAscii(Bytes d, qsizetype from, qsizetype n)
{
    qsizetype i = from;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i)));
        if (mask != 0)
            return i + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    while (i < n && d[i] < 0x80)
        ++i;
    return i;
}

// The number of line feeds in [from, to).
qsizetype countLineFeeds(Bytes d, qsizetype from, qsizetype to)
{
    qsizetype count = 0;
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= to; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        count += __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))));
    }
#endif
    for (; i < to; ++i)
        count += d[i] == '\n';
    return count;
}

bool hasLoneCarriageReturn(Bytes d, qsizetype n)
{
    for (const void *p = std::memchr(d, '\r', static_cast<std::size_t>(n)); p;) {
        const qsizetype at = static_cast<Bytes>(p) - d;
        if (at + 1 >= n || d[at + 1] != '\n')
            return true;
        p = std::memchr(d + at + 2, '\r', static_cast<std::size_t>(n - at - 2));
    }
    return false;
}

// U+2029, U+FDD0 and U+FDD1 in UTF-8: the editor breaks lines there too.
bool hasOtherLineBreaks(Bytes d, qsizetype n)
{
    for (const char *seq : {"\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"}) {
        if (::memmem(d, static_cast<std::size_t>(n), seq, 3))
            return true;
    }
    return false;
}

// Every hit in one line from column on; the first may lie right there.
template <class Line>
void reportHits(TSearchPattern &pattern, const Line &text, int line, int column, int &gaveUpLines,
                const std::function<void(const TFileHit &)> &hit)
{
    bool afterHit = false;
    for (;;) {
        TLineMatch m;
        const TLineSearchResult result = pattern.Find(text, column, true, afterHit, m);
        if (result == TLineSearchResult::GaveUp)
            ++gaveUpLines;
        if (result != TLineSearchResult::Match)
            return;
        hit({line, m.Column, m.Length});
        column = m.Column + m.Length;
        afterHit = true;
    }
}

inline bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

} // namespace

TFileTextSearch::TFileTextSearch(TSearchPattern &pattern) : m_pattern(pattern)
{
    // A line that is not ASCII may be passed over when it cannot hold the
    // leading text: true when that text is ASCII and no character beyond
    // ASCII compares equal to one of its letters (without case the Kelvin
    // sign is a "k" and the long s an "s").
    const std::string &lead = pattern.LeadingText();
    m_skipsOtherLines = !lead.empty()
                        && std::all_of(lead.begin(), lead.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })
                        && (pattern.IsRegularExpr() || pattern.CaseSensitive()
                            || lead.find_first_of("KS") == std::string::npos);
}

// One search of one buffer on the byte path.
class TFileTextSearch::Scan
{
public:
    Scan(TFileTextSearch &owner, Bytes d, qsizetype n, bool utf8, TSearchPoll &poll,
         const std::function<void(const TFileHit &)> &hit)
        : m_owner(owner), m_pattern(owner.m_pattern), m_d(d), m_n(n), m_utf8(utf8), m_poll(poll), m_hit(hit)
    {
    }

    bool Run()
    {
        const std::string &lead = m_pattern.LeadingText();
        const bool anyLine = lead.empty() && !m_pattern.HasFirstChars();
        const bool everyOtherLine = !anyLine && !m_owner.m_skipsOtherLines;
        qsizetype otherAt = everyOtherLine ? nextNonAscii(m_d, 0, m_n) : m_n;
        qsizetype pos = 0; // the start of line m_line; every hit before it is reported
        int checks = 0;
        for (;;) {
            if ((m_pattern.IsRegularExpr() || (++checks & 63) == 0) && m_poll.Stop())
                return false;
            qsizetype at = pos;
            if (!anyLine) {
                at = lead.empty() ? nextFirstChar(pos) : nextLeading(pos);
                if (m_poll.Stopped())
                    return false;
                if (everyOtherLine) {
                    if (otherAt < pos)
                        otherAt = nextNonAscii(m_d, pos, m_n);
                    at = std::min(at, otherAt);
                }
                if (at >= m_n)
                    return true;
            }
            // The line that holds at.
            const void *before = ::memrchr(m_d + pos, '\n', static_cast<std::size_t>(at - pos));
            const qsizetype start = before ? static_cast<Bytes>(before) - m_d + 1 : pos;
            m_line += static_cast<int>(countLineFeeds(m_d, pos, start));
            const void *after = std::memchr(m_d + at, '\n', static_cast<std::size_t>(m_n - at));
            const qsizetype end = after ? static_cast<Bytes>(after) - m_d : m_n;
            const qsizetype textEnd = end > start && m_d[end - 1] == '\r' ? end - 1 : end;
            searchLine(start, textEnd, static_cast<int>(at - start));
            if (end >= m_n)
                return true;
            pos = end + 1;
            ++m_line;
        }
    }

private:
    // The next place at or after from where the leading text begins, or n.
    qsizetype nextLeading(qsizetype from)
    {
        const std::string &lead = m_pattern.LeadingText();
        const qsizetype m = static_cast<qsizetype>(lead.size());
        const bool folded = !m_pattern.CaseSensitive();
        while (from + m <= m_n) {
            const qsizetype end = std::min(m_n, from + kWindow);
            const qsizetype reach = std::min(m_n, end + m - 1);
            Bytes hay = m_d + from;
            if (folded) {
                std::string &window = m_owner.m_folded;
                window.resize(static_cast<std::size_t>(reach - from));
                std::transform(hay, m_d + reach, window.begin(), [](unsigned char c) { return static_cast<char>(upCase(c)); });
                hay = reinterpret_cast<Bytes>(window.data());
            }
            if (const void *p = ::memmem(hay, static_cast<std::size_t>(reach - from), lead.data(), lead.size()))
                return from + (static_cast<Bytes>(p) - hay);
            from = end;
            if (m_poll.Stop())
                return m_n;
        }
        return m_n;
    }

    // The next place at or after from that holds a character a hit may
    // begin with, or n.
    qsizetype nextFirstChar(qsizetype from)
    {
        const std::array<bool, 256> &first = m_pattern.FirstChars();
        while (from < m_n) {
            const qsizetype end = std::min(m_n, from + kWindow);
            for (qsizetype i = from; i < end; ++i) {
                if (first[m_d[i]])
                    return i;
            }
            from = end;
            if (m_poll.Stop())
                return m_n;
        }
        return m_n;
    }

    void searchLine(qsizetype start, qsizetype end, int column)
    {
        if (nextNonAscii(m_d, start, end) >= end) {
            const std::string_view text(reinterpret_cast<const char *>(m_d + start), static_cast<std::size_t>(end - start));
            reportHits(m_pattern, text, m_line, column, m_owner.m_gaveUpLines, m_hit);
            return;
        }
        // Decoded as the file is; the byte order mark stays, as the editor
        // keeps it.
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(m_d + start), end - start);
        QString text;
        if (m_utf8) {
            text = QString::fromUtf8(bytes);
            if (start == 0 && bytes.startsWith("\xEF\xBB\xBF"))
                text.prepend(QChar(0xFEFF));
        } else {
            text = decodeWindows1252(bytes);
        }
        reportHits(m_pattern, QStringView(text), m_line, 0, m_owner.m_gaveUpLines, m_hit);
    }

    TFileTextSearch &m_owner;
    TSearchPattern &m_pattern;
    Bytes m_d;
    qsizetype m_n;
    bool m_utf8;
    TSearchPoll &m_poll;
    const std::function<void(const TFileHit &)> &m_hit;
    int m_line = 0;
};

bool TFileTextSearch::Search(const char *data, qsizetype size, TSearchPoll &poll,
                             const std::function<void(const TFileHit &)> &hit)
{
    if (m_pattern.IsEmpty() || !m_pattern.IsValid())
        return true;
    const Bytes d = reinterpret_cast<Bytes>(data);
    if (!m_bytePath || !m_pattern.MatchesAscii() || hasLoneCarriageReturn(d, size))
        return searchDecoded(data, size, poll, hit);
    const bool ascii = nextNonAscii(d, 0, size) >= size;
    const bool utf8 = ascii || isValidUtf8(QByteArray::fromRawData(data, size));
    if (!ascii && utf8 && hasOtherLineBreaks(d, size))
        return searchDecoded(data, size, poll, hit);
    return Scan(*this, d, size, utf8, poll, hit).Run();
}

bool TFileTextSearch::searchDecoded(const char *data, qsizetype size, TSearchPoll &poll,
                                    const std::function<void(const TFileHit &)> &hit)
{
    const QString text = decodeText(QByteArray::fromRawData(data, size)).text;
    const QStringView all(text);
    int line = 0;
    qsizetype start = 0;
    for (;;) {
        if ((m_pattern.IsRegularExpr() || (line & 63) == 0) && poll.Stop())
            return false;
        qsizetype end = start;
        while (end < all.size() && !isLineBreak(all[end]))
            ++end;
        reportHits(m_pattern, all.mid(start, end - start), line, 0, m_gaveUpLines, hit);
        if (end >= all.size())
            return true;
        // decodeText gave CRLF as "\n" already; a lone CR is a break of its own.
        start = end + 1;
        ++line;
    }
}

} // namespace qv::search
