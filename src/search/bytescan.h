#pragma once
// Quick passes over a file's bytes for the search: what kind of text it is,
// where the next non-ASCII byte or a given text lies, how many line feeds a
// stretch holds. Sixteen bytes at a time where the processor allows.
#include <QtGlobal>
#include <string>
#include <string_view>

namespace qv::search {

using Bytes = const unsigned char *;

struct TByteSurvey
{
    bool Ascii = true;          // every byte below 0x80
    bool LoneCarriageReturn = false; // a CR that no LF follows
};
TByteSurvey surveyBytes(Bytes d, qsizetype n);

// The first byte at or after from that is not ASCII, or n.
qsizetype nextNonAscii(Bytes d, qsizetype from, qsizetype n);

// The number of line feeds in [from, to).
qsizetype countLineFeeds(Bytes d, qsizetype from, qsizetype to);

// Looks for one text in many buffers. Places are first sifted sixteen at a
// time by two bytes of the text that are rarely seen in pages (a digit or a
// mark rather than a letter, a capital rather than a small letter, a letter
// without case as both of its forms at once); the whole text is compared
// only where both fit.
class TBytesFinder
{
public:
    // With upperCased, text is in capitals and ASCII letters of the buffers
    // compare without case.
    TBytesFinder(std::string_view text, bool upperCased);

    // The first place in [from, end) where the text starts (and ends before
    // n), or -1.
    qsizetype Find(Bytes d, qsizetype from, qsizetype end, qsizetype n) const;

private:
    // A byte of the text at Offset, as a byte b of a buffer matches it:
    // (b | Fold) == Value.
    struct Probe
    {
        qsizetype Offset = 0;
        unsigned char Value = 0;
        unsigned char Fold = 0;
    };
    bool sameAt(Bytes p) const;

    std::string m_text;
    bool m_upperCased;
    Probe m_first, m_second;
};

// The same for one search.
qsizetype findBytes(Bytes d, qsizetype from, qsizetype end, qsizetype n, std::string_view text, bool upperCased);

} // namespace qv::search
