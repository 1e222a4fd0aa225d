#include "search/filetextsearch.h"

#include "platform/textcodec.h"
#include "search/bytescan.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <string_view>

namespace qv::search {

namespace {

// How much of the buffer is looked through between two polls.
constexpr qsizetype kWindow = qsizetype(1) << 20;

// U+2029, U+FDD0 and U+FDD1 in UTF-8: the editor breaks lines there too.
bool hasOtherLineBreaks(Bytes d, qsizetype n)
{
    for (const char *seq : {"\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"}) {
        if (findBytes(d, 0, n, n, seq, false) >= 0)
            return true;
    }
    return false;
}

// Every hit in one line from column on; the first may lie right there.
// After a hit the search goes on at nextColumn(end of the hit): the first
// column from there on where a hit may begin, or -1 for none.
template <class Line, class NextColumn>
void reportHits(TSearchPattern &pattern, const Line &text, int line, int column, int &gaveUpLines,
                const std::function<void(const TFileHit &)> &hit, NextColumn nextColumn)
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
        const int end = m.Column + m.Length;
        column = nextColumn(end);
        if (column < 0)
            return;
        afterHit = column == end;
    }
}

int sameColumn(int column)
{
    return column;
}

inline bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

} // namespace

TFileTextSearch::TFileTextSearch(TSearchPattern &pattern)
    : m_pattern(pattern), m_lead(pattern.LeadingText(), !pattern.CaseSensitive())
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
    Scan(TFileTextSearch &owner, Bytes d, qsizetype n, bool ascii, bool utf8, TSearchPoll &poll,
         const std::function<void(const TFileHit &)> &hit)
        : m_owner(owner), m_pattern(owner.m_pattern), m_d(d), m_n(n), m_ascii(ascii), m_utf8(utf8), m_poll(poll),
          m_hit(hit), m_anyLine(m_pattern.LeadingText().empty() && !m_pattern.HasFirstChars())
    {
    }

    bool Run()
    {
        const bool everyOtherLine = !m_anyLine && !m_owner.m_skipsOtherLines && !m_ascii;
        qsizetype otherAt = everyOtherLine ? nextNonAscii(m_d, 0, m_n) : m_n;
        qsizetype pos = 0; // the start of line m_line; every hit before it is reported
        int checks = 0;
        for (;;) {
            if ((m_pattern.IsRegularExpr() || (++checks & 63) == 0) && m_poll.Stop())
                return false;
            qsizetype at = nextCandidate(pos, m_n);
            if (m_poll.Stopped())
                return false;
            if (everyOtherLine) {
                if (otherAt < pos)
                    otherAt = nextNonAscii(m_d, pos, m_n);
                at = std::min(at, otherAt);
            }
            if (at >= m_n && !m_anyLine)
                return true;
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
    // The first place in [from, limit) where a hit may begin (and, with a
    // leading text, fit before limit), or limit.
    qsizetype nextCandidate(qsizetype from, qsizetype limit)
    {
        if (m_anyLine)
            return from;
        const std::string &lead = m_pattern.LeadingText();
        const std::array<bool, 256> &first = m_pattern.FirstChars();
        while (from < limit) {
            const qsizetype end = std::min(limit, from + kWindow);
            if (!lead.empty()) {
                const qsizetype at = m_owner.m_lead.Find(m_d, from, end, limit);
                if (at >= 0)
                    return at;
            } else {
                for (qsizetype i = from; i < end; ++i) {
                    if (first[m_d[i]])
                        return i;
                }
            }
            from = end;
            if (m_poll.Stop())
                return limit;
        }
        return limit;
    }

    void searchLine(qsizetype start, qsizetype end, int column)
    {
        if (m_ascii || nextNonAscii(m_d, start, end) >= end) {
            const std::string_view text(reinterpret_cast<const char *>(m_d + start), static_cast<std::size_t>(end - start));
            // Between hits, only places where one may begin are tried.
            reportHits(m_pattern, text, m_line, column, m_owner.m_gaveUpLines, m_hit, [&](int from) {
                const qsizetype at = nextCandidate(start + from, end);
                return at >= end ? (m_anyLine ? from : -1) : static_cast<int>(at - start);
            });
            return;
        }
        // Decoded as the file is. A byte order mark is no character of the
        // page (the editor keeps it apart), so columns count from after it:
        // fromUtf8 drops a leading one.
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(m_d + start), end - start);
        QString text;
        if (m_utf8) {
            text = QString::fromUtf8(bytes);
        } else {
            text = decodeWindows1252(bytes);
        }
        reportHits(m_pattern, QStringView(text), m_line, 0, m_owner.m_gaveUpLines, m_hit, sameColumn);
    }

    TFileTextSearch &m_owner;
    TSearchPattern &m_pattern;
    Bytes m_d;
    qsizetype m_n;
    bool m_ascii;
    bool m_utf8;
    TSearchPoll &m_poll;
    const std::function<void(const TFileHit &)> &m_hit;
    const bool m_anyLine; // no filter: every place of every line may hold a hit
    int m_line = 0;
};

bool TFileTextSearch::Search(const char *data, qsizetype size, TSearchPoll &poll,
                             const std::function<void(const TFileHit &)> &hit)
{
    if (m_pattern.IsEmpty() || !m_pattern.IsValid())
        return true;
    const Bytes d = reinterpret_cast<Bytes>(data);
    if (!m_bytePath || !m_pattern.MatchesAscii())
        return searchDecoded(data, size, poll, hit);
    const TByteSurvey survey = surveyBytes(d, size);
    if (survey.LoneCarriageReturn)
        return searchDecoded(data, size, poll, hit);
    const bool utf8 = survey.Ascii || isValidUtf8(QByteArray::fromRawData(data, size));
    if (!survey.Ascii && utf8 && hasOtherLineBreaks(d, size))
        return searchDecoded(data, size, poll, hit);
    return Scan(*this, d, size, survey.Ascii, utf8, poll, hit).Run();
}

bool TFileTextSearch::searchDecoded(const char *data, qsizetype size, TSearchPoll &poll,
                                    const std::function<void(const TFileHit &)> &hit)
{
    const QByteArray bytes = QByteArray::fromRawData(data, size);
    const DecodedText decoded = decodeText(bytes);
    QStringView all(decoded.text);
    // The editor keeps a UTF-8 byte order mark out of the text: columns
    // count from after it.
    if (decoded.encoding == TextEncoding::Utf8 && bytes.startsWith("\xEF\xBB\xBF"))
        all = all.mid(1);
    int line = 0;
    qsizetype start = 0;
    for (;;) {
        if ((m_pattern.IsRegularExpr() || (line & 63) == 0) && poll.Stop())
            return false;
        qsizetype end = start;
        while (end < all.size() && !isLineBreak(all[end]))
            ++end;
        reportHits(m_pattern, all.mid(start, end - start), line, 0, m_gaveUpLines, hit, sameColumn);
        if (end >= all.size())
            return true;
        // decodeText gave CRLF as "\n" already; a lone CR is a break of its own.
        start = end + 1;
        ++line;
    }
}

} // namespace qv::search
