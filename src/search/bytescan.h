#pragma once
// Quick passes over a file's bytes for the search: what kind of text it is,
// where the next non-ASCII byte or a given text lies, how many line feeds a
// stretch holds. Sixteen bytes at a time where the processor allows.
#include <QtGlobal>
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

// The first place in [from, end) where text starts (and ends before n), or
// -1. With upperCased, text is in capitals and ASCII letters of d compare
// without case.
qsizetype findBytes(Bytes d, qsizetype from, qsizetype end, qsizetype n, std::string_view text, bool upperCased);

} // namespace qv::search
