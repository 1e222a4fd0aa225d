#pragma once
// Where a caret may stand: between the characters a reader sees, the
// grapheme clusters (a letter with its combining marks, a surrogate pair, an
// emoji sequence joined by ZWJ or with a skin-tone modifier, a flag's two
// regional indicators), never inside one. Keys, mouse hits, wrapping and
// deletion all ask here, so none of them splits a character.
//
// CaretStops answers for one line, which it reads a window at a time around
// the columns it is asked about: a line of megabytes costs a window per
// place asked, not its length. A window ends only where the two characters
// on either side settle a boundary by themselves (two Latin-1, Greek,
// Cyrillic, CJK or kana characters, say), so no cluster crosses a window's
// edge and no rule that looks back over a run (regional indicators, ZWJ
// sequences) needs what lies outside it.
//
// CaretWalk steps through a whole text source by these positions; a line
// break is a character of its own.
#include <QString>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <functional>
#include <optional>

namespace qv {

class TEasyEditSource;

class CaretStops
{
public:
    // The characters of the line from column from, length of them.
    using Reader = std::function<QString(int from, int length)>;

    CaretStops(int length, Reader read);
    // Over text, which must outlive this object.
    explicit CaretStops(QStringView text);

    int length() const { return m_length; }
    // Whether a caret may stand at column (0 and the line's length always).
    bool isStop(int column);
    // The first stop after column (the line's length at most), the last stop
    // before it (0 at least), and column itself when it is a stop or else the
    // last before it.
    int next(int column);
    int previous(int column);
    int atOrBefore(int column) { return isStop(column) ? column : previous(column); }

    // The character that holds column (from <= column < to) and its units;
    // text stays valid until the next call.
    struct Character
    {
        int from = 0;
        int to = 0;
        QStringView text;
    };
    Character characterAt(int column);

private:
    // Reads a window that holds column with room on either side; its edges
    // are stops.
    void load(int column);
    // Column must lie in the window: m_from <= column <= m_to.
    bool stopInWindow(int column);
    int nextInWindow(int column);
    int previousInWindow(int column);
    QTextBoundaryFinder &finder();

    int m_length = 0;
    Reader m_read;
    int m_from = 0;
    int m_to = -1; // no window yet
    QString m_text;
    std::optional<QTextBoundaryFinder> m_finder;
};

// A position of a text source stepped by caret positions.
class CaretWalk
{
public:
    CaretWalk(const TEasyEditSource &source, int position);

    int position() const { return m_lineStart + m_column; }
    bool atStart() const { return position() == 0; }
    bool atEnd() const;
    // One caret position on or back; nothing at the ends of the text.
    void next();
    void previous();
    // The first code point of the character after and before the position:
    // "\n" for a line break, 0 beyond the text.
    char32_t after();
    char32_t before();

private:
    void enterLine(int line);

    const TEasyEditSource &m_source;
    int m_line = 0;
    int m_lineStart = 0;
    int m_column = 0;
    CaretStops m_stops;
};

// The caret position after position and before it, at the ends of the text
// the end itself.
int nextCaretPosition(const TEasyEditSource &source, int position);
int previousCaretPosition(const TEasyEditSource &source, int position);

// The characters (grapheme clusters) text holds.
int characterCount(QStringView text);

} // namespace qv
