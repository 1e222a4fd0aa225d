#include "editor/editorhighlighter.h"

#include "editor/editorcolors.h"
#include "highlight/lexline.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <vector>

namespace qv {

namespace {

// A block's user state holds its end state and two bits: whether its formats
// match its text and begin state, and whether its layout carries formats we
// set at all. Only blocks that were shown get formats: a layout per block and
// its format list would cost more memory than the text of a large file, and
// the lexer alone finds every line's end state much faster. A block that was
// never lexed holds -1 (a new block) or the Unknown state field.
constexpr int FormattedBit = 1 << 30;
constexpr int CarriesBit = 1 << 29;
constexpr int StateMask = CarriesBit - 1;
constexpr int Unknown = StateMask;

bool isKnown(int userState) { return userState >= 0 && (userState & StateMask) != Unknown; }
bool isFormatted(int userState) { return isKnown(userState) && (userState & FormattedBit); }
bool carriesFormats(int userState) { return userState >= 0 && (userState & CarriesBit); }
int stateOf(int userState) { return userState & StateMask; }
// Forgets the end state but remembers that the layout carries formats.
int forgotten(int userState) { return Unknown | (carriesFormats(userState) ? CarriesBit : 0); }

thread_local std::vector<highlight::TokenRun> t_runs;

// Lexing for the end state alone keeps no tokens.
class NoTokens : public highlight::TokenSink
{
public:
    void Token(int, int, int) override {}
};

// Addresses the editor recognises by itself, over the lexer's tokens; a later
// range wins where ranges overlap.
void appendUrlRanges(QStringView line, const QTextCharFormat &format, QList<QTextLayout::FormatRange> &ranges)
{
    if (!line.contains(QLatin1String("://")) && !line.contains(QLatin1String("www."), Qt::CaseInsensitive)
        && !line.contains(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return;
    static const QRegularExpression address(
        QStringLiteral("(?:(?:https?|ftp|file)://|mailto:|www\\.)[^\\s\"'<>()]+"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = address.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ranges.append(QTextLayout::FormatRange{int(m.capturedStart()), int(m.capturedLength()), format});
    }
}

} // namespace

class EditorHighlighter::Budget
{
public:
    explicit Budget(int milliseconds) : m_milliseconds(milliseconds) { m_clock.start(); }
    // Asked after each line: a line that takes long is the most that a span
    // of work overruns its time by.
    bool spent() const { return m_milliseconds > 0 && m_clock.elapsed() >= m_milliseconds; }

private:
    QElapsedTimer m_clock;
    int m_milliseconds;
};

EditorHighlighter::EditorHighlighter(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &EditorHighlighter::workSlice);
}

EditorHighlighter::~EditorHighlighter()
{
    // The parser may already be gone (a window's master parsers can die before
    // the editors it owns), so it is not touched here; the listener it keeps
    // holds a guarded pointer and does nothing once this object is gone.
}

void EditorHighlighter::setDocument(QTextDocument *document)
{
    if (m_document == document)
        return;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    m_timer.stop();
    if (!m_document)
        return;
    connect(m_document, &QTextDocument::contentsChange, this, &EditorHighlighter::onContentsChange);
    connect(m_document, &QObject::destroyed, this, [this] { m_document = nullptr; m_timer.stop(); });
    resetAll();
}

void EditorHighlighter::detachParser()
{
    if (m_parser && m_listenerId)
        m_parser->RemoveChangeListener(m_listenerId);
    m_listenerId = 0;
    m_parser = nullptr;
}

void EditorHighlighter::setParser(HighlightParser *parser)
{
    if (parser == m_parser)
        return;
    detachParser();
    m_parser = parser;
    if (m_parser) {
        // Changed styles or rules arrive in bursts; one restart serves them all.
        QPointer<EditorHighlighter> self(this);
        m_listenerId = m_parser->AddChangeListener([self] {
            if (self)
                QMetaObject::invokeMethod(self.data(), &EditorHighlighter::rehighlight, Qt::QueuedConnection);
        });
    }
    rehighlight();
}

void EditorHighlighter::setHighlightUrls(bool on)
{
    if (on == m_highlightUrls)
        return;
    m_highlightUrls = on;
    rehighlight();
}

void EditorHighlighter::setPalette(const QPalette &palette)
{
    m_palette = palette;
    buildFormats();
}

void EditorHighlighter::buildFormats()
{
    m_formats.clear();
    m_plain.clear();
    m_formatId.clear();
    m_urlFormat = QTextCharFormat();
    m_background = QColor();
    if (!m_parser) {
        emit formatsRebuilt();
        return;
    }
    const highlight::TColor background = m_parser->GetDefaultColor();
    const int count = m_parser->GetStyleCount();
    m_formats.reserve(count);
    for (int i = 0; i < count; ++i) {
        highlight::TColor color = highlight::clNoColor;
        highlight::TFontStyles style = 0;
        m_parser->GetFont(i, color, style);
        const highlight::TColor back = m_parser->GetColor(i);
        QTextCharFormat format;
        if (!highlight::isNoColor(color))
            format.setForeground(qColorOf(color, m_palette));
        if (!highlight::isNoColor(back) && back != background)
            format.setBackground(qColorOf(back, m_palette));
        if (style & highlight::fsBold)
            format.setFontWeight(QFont::Bold);
        if (style & highlight::fsItalic)
            format.setFontItalic(true);
        if (style & highlight::fsUnderline)
            format.setFontUnderline(true);
        if (style & highlight::fsStrikeOut)
            format.setFontStrikeOut(true);
        int id = int(m_formats.indexOf(format));
        m_formatId.append(id < 0 ? int(m_formats.size()) : m_formatId.at(id));
        m_formats.append(format);
        // A style that only repeats the text colour needs no range: fewer
        // ranges make setting them much cheaper.
        QTextCharFormat textColourOnly;
        textColourOnly.setForeground(m_palette.color(QPalette::Text));
        m_plain.append(format == QTextCharFormat() || format == textColourOnly);
    }
    m_background = qColorOf(background, m_palette);
    const int url = m_parser->GetStyleByName("turl");
    if (url >= 0 && url < m_formats.size())
        m_urlFormat = m_formats.at(url);
    emit formatsRebuilt();
}

QTextCharFormat EditorHighlighter::formatOfToken(int token) const
{
    return token >= 0 && token < m_formats.size() ? m_formats.at(token) : QTextCharFormat();
}

void EditorHighlighter::rehighlight()
{
    buildFormats();
    if (!m_document)
        return;
    if (!m_parser) {
        // Take off whatever colours an earlier parser left.
        for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
            if (!carriesFormats(block.userState()))
                continue;
            block.layout()->clearFormats();
            block.setUserState(Unknown);
            m_document->markContentsDirty(block.position(), block.length());
        }
    }
    resetAll();
}

void EditorHighlighter::resetAll()
{
    m_timer.stop();
    m_blockCount = m_document ? m_document->blockCount() : 0;
    m_dirtyFrom = 0;
    m_stretchFrom = m_stretchTo = 0;
    if (!m_document)
        return;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const int state = block.userState();
        if (state >= 0 && state != forgotten(state))
            block.setUserState(forgotten(state));
    }
    scheduleWork();
}

bool EditorHighlighter::isComplete() const
{
    if (!m_document || !m_parser)
        return true;
    return m_dirtyFrom >= m_blockCount;
}

void EditorHighlighter::scheduleWork()
{
    if (m_parser && m_document && (!isComplete() || m_visibleLast >= 0) && !m_timer.isActive())
        m_timer.start();
}

void EditorHighlighter::onContentsChange(int position, int removed, int added)
{
    const int count = m_document->blockCount();
    const int delta = count - m_blockCount;
    m_blockCount = count;

    QTextBlock first = m_document->findBlock(position);
    if (!first.isValid())
        first = m_document->lastBlock();
    QTextBlock last = m_document->findBlock(position + added);
    if (!last.isValid())
        last = m_document->lastBlock();
    const int b0 = first.blockNumber();
    const int bEnd = last.blockNumber();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        block.setUserState(forgotten(block.userState()));
        if (block == last)
            break;
    }

    // Blocks after the edit (old index j > bEnd - delta, now j + delta) keep
    // their end states; the first of them whose end state comes out unchanged
    // ends the re-lexing.
    int stretchFrom, stretchTo;
    if (b0 < m_dirtyFrom) {
        stretchFrom = bEnd + 1;
        stretchTo = m_dirtyFrom + delta;
    } else if (m_stretchTo <= b0) {
        stretchFrom = m_stretchFrom;
        stretchTo = m_stretchTo;
    } else {
        stretchFrom = qMax(m_stretchFrom + delta, bEnd + 1);
        stretchTo = m_stretchTo + delta;
    }
    stretchTo = qMin(stretchTo, count);
    if (stretchTo <= stretchFrom)
        stretchFrom = stretchTo = 0;
    m_stretchFrom = stretchFrom;
    m_stretchTo = stretchTo;
    m_dirtyFrom = qMin(m_dirtyFrom, b0);
    // Lines on show that a small edit changed get their colours inside the
    // change itself: the view then lays them out and repaints them once,
    // where colouring them from the paint would repaint the whole view again.
    // The document lays out the edited lines after this signal, so formats
    // set now need no layout of their own.
    if (m_parser && m_dirtyFrom == b0 && m_changedFrom < 0 && bEnd - b0 < MaxLinesColouredInAnEdit
        && carriesFormats(first.userState())) {
        Budget budget(VisibleMilliseconds);
        lexThrough(bEnd, b0, bEnd, budget);
        m_changedFrom = -1;
        m_changedTo = 0;
    }
    scheduleWork();
}

int EditorHighlighter::beginStateOf(const QTextBlock &block) const
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return highlight::InitialLineState(*m_parser).State;
    return stateOf(previous.userState());
}

int EditorHighlighter::lexBlock(QTextBlock &block, int beginState, bool applyFormats)
{
    const QString text = block.text();
    int end = beginState;
    t_runs.clear();
    if (!text.isEmpty()) {
        const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
        if (applyFormats) {
            end = highlight::lexLineRuns(*m_parser, highlight::LineState{beginState}, units, int(text.size()), t_runs)
                      .State;
        } else {
            NoTokens none;
            end = highlight::lexLine(*m_parser, highlight::LineState{beginState}, units, int(text.size()), none).State;
        }
    }
    ++m_linesLexed;
    if (applyFormats) {
        // Every range costs the layout a format lookup: neighbouring tokens
        // that look alike share one range.
        QList<QTextLayout::FormatRange> ranges;
        int lastId = -1;
        for (highlight::TokenRun run : t_runs) {
            if (run.Start >= MaxColouredColumns)
                break;
            run.Length = qMin(run.Length, MaxColouredColumns - run.Start);
            if (run.Token < 0 || run.Token >= m_formats.size() || m_plain.at(run.Token)) {
                lastId = -1;
                continue;
            }
            const int id = m_formatId.at(run.Token);
            if (id == lastId && ranges.last().start + ranges.last().length == run.Start) {
                ranges.last().length += run.Length;
                continue;
            }
            ranges.append(QTextLayout::FormatRange{run.Start, run.Length, m_formats.at(run.Token)});
            lastId = id;
        }
        if (m_highlightUrls && m_urlFormat != QTextCharFormat())
            appendUrlRanges(QStringView(text).left(MaxColouredColumns), m_urlFormat, ranges);
        QTextLayout *layout = block.layout();
        if (!(ranges.isEmpty() && layout->formats().isEmpty())) {
            layout->setFormats(ranges);
            const int from = block.position();
            const int to = from + block.length();
            m_changedFrom = m_changedFrom < 0 ? from : qMin(m_changedFrom, from);
            m_changedTo = qMax(m_changedTo, to);
        }
    }
    const int carries = applyFormats || carriesFormats(block.userState()) ? CarriesBit : 0;
    block.setUserState((end & StateMask) | carries | (applyFormats ? FormattedBit : 0));
    return end & StateMask;
}

void EditorHighlighter::flushFormats()
{
    // New formats take effect when the blocks are laid out again. One call
    // for the whole range lets the plain-text layout merely forget the old
    // lines (it lays a block out again when it is shown) instead of laying
    // out every block at once; it also ends the change that setting formats
    // opens, which would otherwise be merged into the next edit.
    if (m_changedFrom < 0)
        return;
    const int from = m_changedFrom;
    const int to = qMin(m_changedTo, m_document->characterCount());
    m_changedFrom = -1;
    m_changedTo = 0;
    m_document->markContentsDirty(from, to - from);
}

void EditorHighlighter::formatBlock(QTextBlock &block)
{
    lexBlock(block, beginStateOf(block), true);
}

// Lexes from the first block whose end state is not known through lastBlock;
// blocks formatFrom..formatTo get formats. False when the budget ran out
// first.
bool EditorHighlighter::lexThrough(int lastBlock, int formatFrom, int formatTo, Budget &budget)
{
    QTextBlock block = m_document->findBlockByNumber(m_dirtyFrom);
    if (!block.isValid())
        return true;
    int begin = beginStateOf(block);
    while (block.isValid() && m_dirtyFrom <= lastBlock) {
        const int index = m_dirtyFrom;
        const bool inStretch = index >= m_stretchFrom && index < m_stretchTo;
        const int oldState = block.userState();
        // A block that was shown before gets its new formats at once: it may
        // be on screen in some view, and nothing else would paint it anew.
        const bool apply = (index >= formatFrom && index <= formatTo) || carriesFormats(oldState);
        const int end = lexBlock(block, begin, apply);
        ++m_dirtyFrom;
        if (inStretch && isKnown(oldState) && stateOf(oldState) == end) {
            // Same end state, same text after it: the stretch is as it was.
            m_dirtyFrom = m_stretchTo;
            m_stretchFrom = m_stretchTo = 0;
            block = m_document->findBlockByNumber(m_dirtyFrom);
            if (block.isValid())
                begin = beginStateOf(block);
        } else {
            if (m_dirtyFrom >= m_stretchTo)
                m_stretchFrom = m_stretchTo = 0;
            begin = end;
            block = block.next();
        }
        if (budget.spent())
            break;
    }
    return m_dirtyFrom > lastBlock || !block.isValid();
}

// Colours the lines last asked for by prepareVisible, bringing the states
// before them up to date first. True once all of them are coloured.
bool EditorHighlighter::colourVisible(Budget &budget)
{
    if (m_visibleLast < 0)
        return true;
    const int last = qMin(m_visibleLast, m_document->blockCount() - 1);
    if (m_dirtyFrom <= last && !lexThrough(last, m_visibleFirst, last, budget))
        return false;
    QTextBlock block = m_document->findBlockByNumber(m_visibleFirst);
    for (int i = m_visibleFirst; block.isValid() && i <= last; ++i, block = block.next()) {
        if (isFormatted(block.userState()))
            continue;
        formatBlock(block);
        if (budget.spent() && i < last)
            return false;
    }
    m_visibleLast = -1;
    return true;
}

bool EditorHighlighter::prepareVisible(int first, int count)
{
    if (!m_parser || !m_document || count <= 0)
        return true;
    m_visibleFirst = first;
    m_visibleLast = qMin(first + count - 1, m_document->blockCount() - 1);
    Budget budget(VisibleMilliseconds);
    const bool done = colourVisible(budget);
    flushFormats();
    scheduleWork();
    return done;
}

void EditorHighlighter::workSlice()
{
    if (!m_parser || !m_document)
        return;
    const bool wasComplete = isComplete();
    Budget budget(SliceMilliseconds);
    // The lines waiting to be shown first; then only end states: formats
    // wait until their lines are shown.
    if (colourVisible(budget) && m_dirtyFrom < m_blockCount && !budget.spent())
        lexThrough(m_blockCount - 1, -1, -1, budget);
    flushFormats();
    if (isComplete() && !wasComplete)
        emit completed();
    if (!isComplete() || m_visibleLast >= 0)
        m_timer.start();
}

void EditorHighlighter::finish()
{
    if (!m_parser || !m_document)
        return;
    Budget unlimited(0);
    colourVisible(unlimited);
    lexThrough(m_blockCount - 1, -1, -1, unlimited);
    flushFormats();
    m_timer.stop();
    if (isComplete())
        emit completed();
}

} // namespace qv
