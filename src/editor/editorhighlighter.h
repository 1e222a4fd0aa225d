#pragma once
// Colours a text source with a highlighting parser, line by line and lazily.
// Each line's end state is kept in a gap vector beside the source's lines
// (a line inserted or removed costs the distance from the edit before); a
// line is lexed from the state the line before it ended in. After an edit
// only the changed lines are lexed again, and the lines after them only
// until one ends in the same state as before. The end states of all lines
// are found in small slices from a zero-timer, so no event waits long,
// whatever the size of the text. Formats are kept only for the lines being
// shown (the editor asks before painting); a line that is shown gets new
// formats as soon as it is lexed again. Colouring the lines to be shown has
// a budget per event too: what it leaves (far below a jump, or after a line
// that takes long) the slices finish first, and linesColoured tells the view
// to paint them again.
//
// A line over WholeLexChars (linethresholds.h) is lexed in pieces (LineCheckpoints): its end
// state in the background slices like any other line (the lines after it
// wait for it), and only the columns in view are coloured, lexed from the
// place before them. An edit in it lexes again only from a place before the
// edit until the lex meets the line's earlier course.
#include "editor/linecheckpoints.h"
#include "editor/longlinebytes.h"
#include "text/gapvector.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>
#include <QVector>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

namespace highlight { class TCustomEasyParser; }
using HighlightParser = highlight::TCustomEasyParser;
class TEasyEditSource;
struct TextChange;

class EditorHighlighter : public QObject
{
    Q_OBJECT
public:
    explicit EditorHighlighter(QObject *parent = nullptr);
    ~EditorHighlighter() override;

    // The source to colour; it must outlive the binding or be replaced first
    // (a source that is destroyed unbinds itself).
    void setSource(TEasyEditSource *source);
    TEasyEditSource *source() const { return m_source; }

    // nullptr leaves the text uncoloured. The parser must stay alive while it
    // is bound and the highlighter lives, except that it may die first when
    // the highlighter is destroyed without being used again.
    void setParser(HighlightParser *parser);
    HighlightParser *parser() const { return m_parser; }
    // Palette that system colours are taken from.
    void setPalette(const QPalette &palette);

    // Addresses (http://..., www...., mailto:...) get the parser's "turl"
    // style over whatever the lexer gave them. On by default.
    void setHighlightUrls(bool on);
    bool highlightUrls() const { return m_highlightUrls; }
    // The parser's background for the text; invalid when it has none.
    QColor defaultBackground() const { return m_background; }

    // Reads the styles again and colours every line anew.
    void rehighlight();
    // Brings the states up to date through line first + count - 1 and
    // colours lines first .. first + count - 1 (the lines to be shown), for
    // at most VisibleMilliseconds; the slices go on with what is left.
    // Returns whether all of those lines are coloured. Formats of lines
    // outside that range are forgotten.
    bool prepareVisible(int first, int count);
    // The columns from .. to - 1 of a long line are those to colour when it
    // is shown (without a window: the first WholeLexChars).
    void setColumnWindow(int line, int from, int to);
    // Brings every line's end state up to date at once (tests, printing) and
    // colours the lines last asked for.
    void finish();

    // Whether every line's end state is known.
    bool isComplete() const;
    // Lines lexed since the source was set (tests: how far an edit reached).
    qint64 linesLexed() const { return m_linesLexed; }
    // The state line ends in, when known.
    std::optional<int> endState(int line) const;

    // The colours of a line being shown, as ranges of its columns (later
    // ranges win where they overlap); nothing for a line not coloured.
    bool isColoured(int line) const { return m_shown.contains(line); }
    QList<QTextLayout::FormatRange> lineFormats(int line) const { return m_shown.value(line); }

    // The format of a style index, as built from the parser's styles.
    QTextCharFormat formatOfToken(int token) const;

    // Milliseconds of work per background slice.
    static constexpr int SliceMilliseconds = 8;
    // Milliseconds of work before a paint, to colour the lines it shows.
    static constexpr int VisibleMilliseconds = 25;

signals:
    // Every line's end state is known.
    void completed();
    // The formats were built again from the parser's styles.
    void formatsRebuilt();
    // Lines first .. last got new formats outside a paint's request (or
    // lost them): a view lays them out and paints them again.
    void linesColoured(int first, int last);

private:
    void onTextEdited(const TextChange &change);
    // The bookkeeping agrees with itself and with the source's lines, checked
    // around line (each change costs no more than it).
    bool holdsAround(int line) const;
    void buildFormats();
    void resetAll();
    // A span of work that stops after a number of milliseconds (0: never).
    class Budget;
    int lexLine(int line, int beginState, bool applyFormats);
    bool isLong(int line) const;
    // The line in 8-bit characters, kept for the long line lexed last.
    std::string_view longText(int line);
    void followLongLines(const TextChange &change);
    // Lexes on in a long line; its end state once it is known.
    std::optional<int> advanceLong(int line, int beginState, Budget &budget);
    // Colours the window of a long line whose begin state is known.
    bool colourWindow(int line, Budget &budget);
    QList<QTextLayout::FormatRange> rangesOf(const std::vector<highlight::TokenRun> &runs, QStringView text,
                                             int textColumn) const;
    void setShown(int line, QList<QTextLayout::FormatRange> ranges);
    bool lexThrough(int lastLine, int formatFrom, int formatTo, Budget &budget);
    bool colourVisible(Budget &budget);
    int beginStateOf(int line) const;
    void scheduleWork();
    void workSlice();
    void detachParser();
    void noteColoured(int line);
    void flushColoured();

    TEasyEditSource *m_source = nullptr;
    HighlightParser *m_parser = nullptr;
    int m_listenerId = 0;
    QPalette m_palette;
    QVector<QTextCharFormat> m_formats;
    QVector<bool> m_plain; // formats that change nothing
    QVector<int> m_formatId; // tokens with equal formats share an id
    QTextCharFormat m_urlFormat;
    bool m_highlightUrls = true;
    QColor m_background;
    QTimer m_timer;

    // The state each line ends in; Unknown until lexed.
    GapVector<int> m_states;
    // Lines before m_dirtyFrom hold valid end states; so do the lines of
    // [m_stretchFrom, m_stretchTo), whose text and begin state were valid
    // before an edit above them: lexing stops when it reaches one of them
    // with an unchanged end state.
    int m_dirtyFrom = 0;
    int m_stretchFrom = 0;
    int m_stretchTo = 0;
    qint64 m_linesLexed = 0;
    // The lines last asked for by prepareVisible, and those of them that
    // wait for their colours (m_visibleLast < 0: none wait).
    int m_shownFirst = 0;
    int m_shownLast = -1;
    int m_visibleFirst = 0;
    int m_visibleLast = -1;
    // Formats of the lines being shown.
    QHash<int, QList<QTextLayout::FormatRange>> m_shown;
    // Long lines: their places, the columns to colour when shown, and the
    // columns their shown formats cover.
    QHash<int, LineCheckpoints> m_long;
    QHash<int, std::pair<int, int>> m_windows;
    QHash<int, std::pair<int, int>> m_colouredWindows;
    int m_longTextLine = -1;
    LongLineBytes m_longText;
    // Lines coloured since the last notice, outside a request (-1: none).
    int m_colouredFrom = -1;
    int m_colouredTo = -1;
    bool m_inRequest = false;
};

} // namespace qv
