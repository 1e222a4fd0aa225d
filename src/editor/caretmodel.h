#pragma once
// The caret and the selection of one view of a text source, and the moves
// of the keys: by character, by word, by row and page, to the ends of a row
// and of the text; and what a double click, Backspace and Delete reach. Plain
// code over the source's reading API, no widget: the editor control maps its
// keys and clicks onto it.
//
// Positions count UTF-16 units from 0, a line break one. A move by character
// goes to the next caret position (caretstops.h), so that no move, and no
// deletion the moves measure, splits a surrogate pair or a grapheme cluster.
// Placing the caret or a selection takes any position in the text as it is:
// a search hit or a command may select part of a character.
//
// Rows and x belong to the view: a move up or down asks the view (CaretRows)
// for the position some rows away at an x, and the model keeps that x, the
// goal, through such moves, so that the caret comes back to its column after
// a shorter line. Any other placing forgets it.
#include <QtGlobal>

#include <utility>

namespace qv {

class TEasyEditSource;
struct TextChange;

// What the caret model asks of the view that shows the text.
class CaretRows
{
public:
    // The x of position in its row, from the text's left edge.
    virtual qreal xOf(int position) const = 0;
    // The position rows rows below position (above: rows < 0) nearest x;
    // with no row that far, the end of the text (down) or its start (up).
    virtual int rowsAway(int position, int rows, qreal x) const = 0;
    // The first and the last position of the row that holds position (of
    // its line, without word wrap).
    virtual std::pair<int, int> rowEdges(int position) const = 0;
    // The rows a page moves.
    virtual int pageRows() const = 0;

protected:
    ~CaretRows() = default;
};

class CaretModel
{
public:
    enum class Move {
        NextChar,
        PreviousChar,
        NextWord,
        PreviousWord,
        NextRow,
        PreviousRow,
        NextPage,
        PreviousPage,
        RowStart,
        RowEnd,
        TextStart,
        TextEnd
    };

    explicit CaretModel(const TEasyEditSource *source = nullptr) : m_source(source) {}
    // Another source: the caret and the anchor go to its start.
    void setSource(const TEasyEditSource *source);

    int position() const { return m_position; }
    int anchor() const { return m_anchor; }
    int selectionStart() const { return qMin(m_anchor, m_position); }
    int selectionEnd() const { return qMax(m_anchor, m_position); }
    int selectionLength() const { return selectionEnd() - selectionStart(); }
    bool hasSelection() const { return m_anchor != m_position; }

    // Puts the anchor and the caret, clamped to the text, and forgets the
    // goal x. Returns whether either moved.
    bool place(int anchor, int position);
    bool placeCaret(int position) { return place(position, position); }

    // Moves the caret as move says. With select the anchor stays (the
    // selection grows or shrinks); without, the selection goes, and a move
    // by character with something selected goes to the selection's edge.
    bool move(Move move, bool select, const CaretRows &rows);

    // Follows a change of the text: positions after it move with it, those
    // inside what it replaced go to its start. Returns whether either moved.
    bool follow(const TextChange &change);

    // The word at position (letters, digits, marks and "_" around it), empty
    // where none touches it: what a double click selects.
    std::pair<int, int> wordAround(int position) const;
    // What Backspace (backward) and Delete take with nothing selected: the
    // character, or with word the word and the blanks, before or after the
    // caret; a line break goes alone.
    std::pair<int, int> deletion(bool backward, bool word) const;

private:
    int textLength() const;

    const TEasyEditSource *m_source;
    int m_anchor = 0;
    int m_position = 0;
    qreal m_goalX = -1; // -1: none
};

// Where Ctrl+Right and Ctrl+Left go from position: past the rest of the
// word there (or one other character) and the blanks after it; back over
// the blanks and then the word (or one other character) before it. A line
// break is a step of its own.
int nextWordPosition(const TEasyEditSource &source, int position);
int previousWordPosition(const TEasyEditSource &source, int position);

} // namespace qv
