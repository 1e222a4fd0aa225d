#pragma once
// The lengths at which the editor stops handling a line as a whole, each
// with its reason. A page may be one line of megabytes (a minified page or
// script); these keep a keystroke in such a line costing about what it costs
// in a short one.
namespace qv {

// A line is laid out whole (QTextLayout: exact shaping, ligatures, word
// wrap by the layout) up to this many characters. A layout costs about its
// line's length at every change and keeps glyphs for all of it; past this a
// line is placed from its characters' advances (AdvanceWalk) and only the
// columns in view are laid out.
inline constexpr int WholeLayoutChars = 4096;

// A line placed from its advances keeps the x of every AdvanceBlockColumns-th
// column: placing a column sums at most this many advances, and an edit sums
// the line again only from the block it is in.
inline constexpr int AdvanceBlockColumns = 256;

// Lexing a line too long to lex whole can go on from a checkpoint about
// every CheckpointSpacing columns: colouring the columns in view lexes at
// most this far before them.
inline constexpr int CheckpointSpacing = 4096;

// A token is taken to depend on no more than this many characters after it:
// an edit keeps the checkpoints this far before it.
inline constexpr int CheckpointLookBehind = 2048;

// A line is lexed whole at every change up to this many characters. Lexing
// costs much less per character than a layout, so the bar stands higher: a
// lex of the whole line still fits in a keystroke. Past it the line is
// lexed from checkpoints, its end state in the background.
inline constexpr int WholeLexChars = 8 * CheckpointSpacing;

// A printed line longer than this is laid out, and lexed, in pieces of this
// many characters: the document a piece makes stays small whatever the
// line's length, and each piece lexes on from a checkpoint.
inline constexpr int PrintPieceChars = 8192;

// Enter copies the blanks that begin the line from at most this many
// columns: finding an indent never reads a long line whole.
inline constexpr int IndentScanColumns = 4096;

// Input methods see this many characters each side of the caret, never all
// of a long line.
inline constexpr int InputMethodContextChars = 1000;

} // namespace qv
