#pragma once
// Every hit of a pattern in one file's bytes, at the lines and columns the
// editor shows once it has opened the file: the bytes are read as the editor
// reads them (UTF-8 when valid, else Windows-1252) and split into lines where
// the editor splits them (LF, CRLF, a lone CR, U+2029 and the frame marks
// U+FDD0 and U+FDD1). Hits do not overlap: each search goes on where the
// previous hit ended, and an empty hit right there is passed over.
//
// Most lines of most files are ASCII; those are searched as bytes, and only
// lines that can hold a hit are looked at (a text that every hit must start
// with is looked for across the whole buffer first). A line that is not
// ASCII is decoded on its own; a file whose lines the bytes do not show
// plainly (lone CRs, the three breaks above) is decoded whole.
#include "search/engine/searchpattern.h"
#include "search/engine/searchpoll.h"
#include "search/bytescan.h"

#include <QtGlobal>
#include <functional>

namespace qv::search {

struct TFileHit
{
    int Line = 0;
    int Column = 0;
    int Length = 0;
    bool operator==(const TFileHit &) const = default;
};

class TFileTextSearch
{
public:
    explicit TFileTextSearch(TSearchPattern &pattern);

    // Calls hit for each hit, in text order. False when poll stopped it.
    bool Search(const char *data, qsizetype size, TSearchPoll &poll, const std::function<void(const TFileHit &)> &hit);

    // Lines the matcher gave up on, over all searches so far.
    int GaveUpLines() const { return m_gaveUpLines; }

    // Tests: decode every file whole, as the plain reference.
    void SetBytePath(bool on) { m_bytePath = on; }

private:
    class Scan;
    bool searchDecoded(const char *data, qsizetype size, TSearchPoll &poll,
                       const std::function<void(const TFileHit &)> &hit);

    TSearchPattern &m_pattern;
    TBytesFinder m_lead; // the text every hit starts with
    bool m_bytePath = true;
    bool m_skipsOtherLines = false; // lines that are not ASCII may be passed over
    int m_gaveUpLines = 0;
};

} // namespace qv::search
