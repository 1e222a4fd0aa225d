#pragma once
// The pieces of a text source that assistive technology reads: a character,
// a word, a line, the whole text. Offsets are the source's positions (UTF-16
// units, a line break one), as Qt's accessibility counts them.
//
// Each answer reads only the line it is in and finds that line by a binary
// search, so it costs the same on a page of 100 MB as on one of a line. A line
// longer than LinePiece is read in pieces of about LinePiece units, each
// ending after a blank where one is near its end: a minified page of 5 MB
// reads as a run of such pieces, never as one string of megabytes. Words and
// characters stay inside their piece.
//
// Words are the steps of the editor's Ctrl+Right: a run of word characters,
// or one other character, with the blanks after it; blanks that begin a line
// are a word of their own and a line break is one alone. Characters are what
// a caret steps over: a surrogate pair or a letter with its marks is one.
#include <QString>

namespace qv {

class TEasyEditSource;

enum class TextUnit { Character, Word, Line, Whole };

// A span of offsets, end excluded; empty when start == end.
struct TextSpan
{
    int start = 0;
    int end = 0;
    bool isEmpty() const { return start == end; }
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

namespace accessibletext {

inline constexpr int LinePiece = 4096;
// How far back from a piece's nominal end a blank is looked for.
inline constexpr int PieceSnap = 256;

// The unit that holds offset. At the end of the text: the last line when it
// has characters, else nothing (an empty span at the end). An offset outside
// the text gives {-1, -1}.
TextSpan unitAt(const TEasyEditSource &source, int offset, TextUnit unit);
// The unit before and after the one at offset; an empty span at the start
// or at the end of the text when there is none.
TextSpan unitBefore(const TEasyEditSource &source, int offset, TextUnit unit);
TextSpan unitAfter(const TEasyEditSource &source, int offset, TextUnit unit);

} // namespace accessibletext
} // namespace qv
