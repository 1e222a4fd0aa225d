#pragma once
// Colours a text document with a highlighting parser, line by line and
// lazily. Each line's end state is kept in its block; a line is lexed from
// the state the line before it ended in. After an edit only the changed lines
// are lexed again, and the lines after them only until one ends in the same
// state as before. The end states of all lines are found in small slices from
// a zero-timer, so no event waits long, whatever the size of the document.
// Formats go only onto the blocks being shown (the editor asks before
// painting); a block that was shown once gets new formats as soon as it is
// lexed again. Colouring the lines to be shown has a budget per event too:
// what it leaves (far below a jump, or after a line that takes long) the
// slices finish first, and the lines are painted again once coloured.
#include <QObject>
#include <QPalette>
#include <QTextCharFormat>
#include <QTimer>
#include <QVector>

class QTextDocument;
class QTextBlock;

namespace qv {

namespace highlight { class TCustomEasyParser; }
using HighlightParser = highlight::TCustomEasyParser;

class EditorHighlighter : public QObject
{
    Q_OBJECT
public:
    explicit EditorHighlighter(QObject *parent = nullptr);
    ~EditorHighlighter() override;

    void setDocument(QTextDocument *document);
    QTextDocument *document() const { return m_document; }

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
    // Returns whether all of those lines are coloured.
    bool prepareVisible(int first, int count);
    // Brings every line's end state up to date at once (tests, printing) and
    // colours the lines last asked for; lines never shown stay without
    // formats.
    void finish();

    // Whether every line's end state is known (the lines shown are coloured
    // before they are painted).
    bool isComplete() const;
    // Lines lexed since the document was set (tests: how far an edit reached).
    qint64 linesLexed() const { return m_linesLexed; }

    // The format of a style index, as built from the parser's styles.
    QTextCharFormat formatOfToken(int token) const;

    // Characters of a line that get colours. Qt lays a line out again as a
    // whole on every keystroke, shaping each coloured run apart: past this
    // column (minified pages and scripts) the text keeps the plain colour so
    // typing in such a line stays quick. End states still cover every line.
    static constexpr int MaxColouredColumns = 10000;
    // Lines an edit may span and still be coloured within the edit.
    static constexpr int MaxLinesColouredInAnEdit = 32;
    // Milliseconds of work per background slice.
    static constexpr int SliceMilliseconds = 8;
    // Milliseconds of work before a paint, to colour the lines it shows.
    static constexpr int VisibleMilliseconds = 25;

signals:
    // Every line's end state is known.
    void completed();
    // The formats were built again from the parser's styles.
    void formatsRebuilt();

private:
    void onContentsChange(int position, int removed, int added);
    void buildFormats();
    void resetAll();
    // A span of work that stops after a number of milliseconds (0: never).
    class Budget;
    int lexBlock(QTextBlock &block, int beginState, bool applyFormats);
    bool lexThrough(int lastBlock, int formatFrom, int formatTo, Budget &budget);
    bool colourVisible(Budget &budget);
    void formatBlock(QTextBlock &block);
    void flushFormats();
    int beginStateOf(const QTextBlock &block) const;
    void scheduleWork();
    void workSlice();
    void detachParser();

    QTextDocument *m_document = nullptr;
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

    // Blocks before m_dirtyFrom hold valid end states; so do the blocks of
    // [m_stretchFrom, m_stretchTo), whose text and begin state were valid
    // before an edit above them: lexing stops when it reaches one of them
    // with an unchanged end state.
    int m_dirtyFrom = 0;
    int m_stretchFrom = 0;
    int m_stretchTo = 0;
    int m_blockCount = 0;
    qint64 m_linesLexed = 0;
    // The lines last asked for by prepareVisible, while some of them wait for
    // their colours (m_visibleLast < 0: none wait).
    int m_visibleFirst = 0;
    int m_visibleLast = -1;
    // Character range of blocks whose formats changed and await a relayout.
    int m_changedFrom = -1;
    int m_changedTo = 0;
};

} // namespace qv
