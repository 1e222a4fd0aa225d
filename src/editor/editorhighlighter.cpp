#include "editor/editorhighlighter.h"

#include "text/easyeditsource.h"
#include "editor/editorcolors.h"
#include "editor/linethresholds.h"
#include "text/tableedit.h"
#include "highlight/easyregexpr.h"
#include "highlight/lexline.h"
#include "platform/softassert.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <limits>

namespace qv {

namespace {

constexpr int Unknown = std::numeric_limits<int>::min();

thread_local std::vector<highlight::TokenRun> t_runs;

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

void EditorHighlighter::setSource(TEasyEditSource *source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_timer.stop();
    m_shown.clear();
    m_states.clear();
    m_windows.clear();
    if (!m_source)
        return;
    connect(m_source, &TEasyEditSource::textEdited, this, &EditorHighlighter::onTextEdited);
    connect(m_source, &QObject::destroyed, this, [this] {
        m_source = nullptr;
        m_timer.stop();
    });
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
    if (!m_source)
        return;
    if (!m_parser && !m_shown.isEmpty()) {
        // Take off whatever colours an earlier parser left.
        for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it)
            noteColoured(it.key());
        m_shown.clear();
        flushColoured();
    }
    resetAll();
}

void EditorHighlighter::resetAll()
{
    m_timer.stop();
    m_dirtyFrom = 0;
    m_stretchFrom = m_stretchTo = 0;
    m_states.assign(m_source ? size_t(m_source->lineCount()) : 0, Unknown);
    m_long.clear();
    m_colouredWindows.clear();
    m_longTextLine = -1;
    m_longText.clear();
    scheduleWork();
}

bool EditorHighlighter::isComplete() const
{
    if (!m_source || !m_parser)
        return true;
    return m_dirtyFrom >= int(m_states.size());
}

std::optional<int> EditorHighlighter::endState(int line) const
{
    if (line < 0 || line >= m_dirtyFrom || line >= int(m_states.size()))
        return std::nullopt;
    return m_states[size_t(line)];
}

void EditorHighlighter::scheduleWork()
{
    if (m_parser && m_source && (!isComplete() || m_visibleLast >= 0) && !m_timer.isActive())
        m_timer.start();
}

void EditorHighlighter::onTextEdited(const TextChange &change)
{
    const int b0 = change.firstLine;
    const int delta = change.linesAdded - change.linesRemoved;
    followLongLines(change);
    const int bEnd = b0 + change.linesAdded;
    const TableEdit lines = linesEdit(change);
    // The lines the change spans are lexed again.
    followEdit(m_states, lines, Unknown);
    const int count = m_source->lineCount();
    // A change that does not add up is a fault of whoever told it: said
    // aloud, then everything is lexed again rather than coloured wrongly.
    QV_CHECK(int(m_states.size()) == count,
             QStringLiteral("highlighter: %1 end states after a change, the text has %2 lines")
                 .arg(m_states.size())
                 .arg(count),
             resetAll();
             return);

    // Lines after the edit (old index j > bEnd - delta, now j + delta) keep
    // their end states; the first of them whose end state comes out
    // unchanged ends the re-lexing.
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

    // The formats of the lines shown move with their lines; the edited ones
    // wait for the next paint.
    followEdit(m_shown, lines);
    followEdit(m_colouredWindows, lines);
    followEdit(m_windows, lines);
    if (m_shownLast > b0) {
        m_shownLast += delta;
        if (m_shownFirst > b0)
            m_shownFirst += delta;
    }
    QV_DEBUG_CHECK(holdsAround(b0) && holdsAround(bEnd),
                   QStringLiteral("highlighter: the end states disagree with the lines after a change"));
    scheduleWork();
}

bool EditorHighlighter::holdsAround(int line) const
{
    const int count = int(m_states.size());
    if (!m_source || count != m_source->lineCount())
        return false;
    if (m_dirtyFrom < 0 || m_dirtyFrom > count)
        return false;
    if (m_stretchFrom < 0 || m_stretchFrom > m_stretchTo || m_stretchTo > count)
        return false;
    // The lines before m_dirtyFrom are lexed: the last of them, and those
    // about line, know their end states.
    if (m_dirtyFrom > 0 && m_states[size_t(m_dirtyFrom - 1)] == Unknown)
        return false;
    for (int l = qMax(0, line - 1); l <= qMin(line + 1, m_dirtyFrom - 1); ++l) {
        if (m_states[size_t(l)] == Unknown)
            return false;
    }
    return true;
}

void EditorHighlighter::followLongLines(const TextChange &change)
{
    const int line = change.firstLine;
    const int column = change.position - m_source->lineStart(line);
    const bool inLine = change.linesAdded == 0 && change.linesRemoved == 0;
    if (m_longTextLine == line && inLine) {
        // The kept text of the line takes the edit too.
        const QString added = m_source->textRange(change.position, change.added);
        std::string bytes;
        highlight::toEasy8Bit(reinterpret_cast<const char16_t *>(added.utf16()), int(added.size()), bytes);
        m_longText.replace(size_t(column), size_t(change.removed), bytes);
    } else if (m_longTextLine >= line && m_longTextLine <= line + change.linesRemoved) {
        m_longTextLine = -1;
        m_longText.clear();
    } else if (m_longTextLine > line) {
        m_longTextLine += change.linesAdded - change.linesRemoved;
    }
    if (m_long.isEmpty())
        return;
    std::optional<LineCheckpoints> edited;
    if (auto it = m_long.find(line); it != m_long.end()) {
        if (inLine)
            it->edited(column, change.removed, change.added);
        else
            it->cut(column);
        edited = std::move(*it);
    }
    followEdit(m_long, linesEdit(change));
    if (edited)
        m_long.insert(line, std::move(*edited));
}

bool EditorHighlighter::isLong(int line) const
{
    return m_source->lineLength(line) > WholeLexChars;
}

std::string_view EditorHighlighter::longText(int line)
{
    if (m_longTextLine != line || int(m_longText.size()) != m_source->lineLength(line)) {
        const QString text = m_source->lineText(line);
        std::string bytes;
        highlight::toEasy8Bit(reinterpret_cast<const char16_t *>(text.utf16()), int(text.size()), bytes);
        m_longText.assign(std::move(bytes));
        m_longTextLine = line;
    }
    return m_longText.view();
}

std::optional<int> EditorHighlighter::advanceLong(int line, int beginState, Budget &budget)
{
    LineCheckpoints &points = m_long[line];
    // Lexed from another begin state, the columns shown are coloured anew.
    if (!points.beginsIn(beginState) && m_shown.remove(line))
        noteColoured(line);
    points.advance(*m_parser, beginState, longText(line), std::numeric_limits<int>::max(),
                   [&budget] { return budget.spent(); });
    if (!points.complete())
        return std::nullopt;
    return points.endState();
}

bool EditorHighlighter::colourWindow(int line, Budget &budget)
{
    const auto window = m_windows.value(line, {0, WholeLexChars});
    LineCheckpoints &points = m_long[line];
    const std::string_view text = longText(line);
    // A place up to CheckpointSpacing before the window will do to lex it from.
    const int reach = window.first - CheckpointSpacing;
    points.advance(*m_parser, beginStateOf(line), text, reach, [&budget] { return budget.spent(); });
    if (points.reach() < reach)
        return false;
    const highlight::LinePoint from = points.placeBefore(window.first);
    highlight::lexLineRuns8From(*m_parser, from, text, window.second, t_runs);
    const int to = qMin(window.second, m_source->lineLength(line));
    const QString shown = m_source->textRange(m_source->lineStart(line) + window.first, to - window.first);
    setShown(line, rangesOf(t_runs, shown, window.first));
    m_colouredWindows.insert(line, window);
    return true;
}

void EditorHighlighter::setColumnWindow(int line, int from, int to)
{
    const std::pair<int, int> window{from, to};
    m_windows.insert(line, window);
    // Formats that do not cover the new window are made again.
    const auto coloured = m_colouredWindows.constFind(line);
    if (coloured != m_colouredWindows.cend() && (coloured->first > from || coloured->second < to)) {
        m_shown.remove(line);
        m_colouredWindows.remove(line);
    }
}

int EditorHighlighter::beginStateOf(int line) const
{
    if (line <= 0)
        return highlight::InitialLineState(*m_parser).State;
    return m_states[size_t(line - 1)];
}

void EditorHighlighter::noteColoured(int line)
{
    m_colouredFrom = m_colouredFrom < 0 ? line : qMin(m_colouredFrom, line);
    m_colouredTo = qMax(m_colouredTo, line);
}

void EditorHighlighter::flushColoured()
{
    if (m_colouredFrom < 0)
        return;
    const int from = m_colouredFrom, to = m_colouredTo;
    m_colouredFrom = m_colouredTo = -1;
    emit linesColoured(from, to);
}

int EditorHighlighter::lexLine(int line, int beginState, bool applyFormats)
{
    const QString text = m_source->lineText(line);
    int end = beginState;
    t_runs.clear();
    if (!text.isEmpty()) {
        const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
        if (applyFormats) {
            end = highlight::lexLineRuns(*m_parser, highlight::LineState{beginState}, units, int(text.size()), t_runs)
                      .State;
        } else {
            highlight::NoTokens none;
            end = highlight::lexLine(*m_parser, highlight::LineState{beginState}, units, int(text.size()), none).State;
        }
    }
    ++m_linesLexed;
    if (applyFormats)
        setShown(line, rangesOf(t_runs, text, 0));
    m_states.set(size_t(line), end);
    return end;
}

// The ranges to lay out for runs of a line; text holds the line's columns
// from textColumn, where addresses are looked for.
QList<QTextLayout::FormatRange> EditorHighlighter::rangesOf(const std::vector<highlight::TokenRun> &runs,
                                                            QStringView text, int textColumn) const
{
    // Every range costs the layout a format lookup: neighbouring tokens
    // that look alike share one range.
    QList<QTextLayout::FormatRange> ranges;
    int lastId = -1;
    for (const highlight::TokenRun &run : runs) {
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
    if (m_highlightUrls && m_urlFormat != QTextCharFormat()) {
        const qsizetype before = ranges.size();
        appendUrlRanges(text, m_urlFormat, ranges);
        for (qsizetype i = before; i < ranges.size(); ++i)
            ranges[i].start += textColumn;
    }
    return ranges;
}

void EditorHighlighter::setShown(int line, QList<QTextLayout::FormatRange> ranges)
{
    auto old = m_shown.find(line);
    if (old == m_shown.end() || *old != ranges) {
        m_shown.insert(line, std::move(ranges));
        noteColoured(line);
    }
}

// Lexes from the first line whose end state is not known through lastLine;
// lines formatFrom..formatTo get formats. False when the budget ran out
// first.
bool EditorHighlighter::lexThrough(int lastLine, int formatFrom, int formatTo, Budget &budget)
{
    const int count = int(m_states.size());
    if (m_dirtyFrom >= count)
        return true;
    int begin = beginStateOf(m_dirtyFrom);
    while (m_dirtyFrom < count && m_dirtyFrom <= lastLine) {
        const int index = m_dirtyFrom;
        const bool inStretch = index >= m_stretchFrom && index < m_stretchTo;
        const int oldState = m_states[size_t(index)];
        // A line that is shown gets its new formats at once: nothing else
        // would paint it anew.
        const bool apply = (index >= formatFrom && index <= formatTo) || m_shown.contains(index);
        int end = 0;
        if (isLong(index)) {
            const std::optional<int> lexed = advanceLong(index, begin, budget);
            if (!lexed)
                return false;
            end = *lexed;
            m_states.set(size_t(index), end);
            ++m_linesLexed;
        } else {
            m_long.remove(index);
            end = lexLine(index, begin, apply);
        }
        ++m_dirtyFrom;
        if (inStretch && oldState != Unknown && oldState == end) {
            // Same end state, same text after it: the stretch is as it was.
            m_dirtyFrom = m_stretchTo;
            m_stretchFrom = m_stretchTo = 0;
            if (m_dirtyFrom < count)
                begin = beginStateOf(m_dirtyFrom);
        } else {
            if (m_dirtyFrom >= m_stretchTo)
                m_stretchFrom = m_stretchTo = 0;
            begin = end;
        }
        if (budget.spent())
            break;
    }
    QV_DEBUG_CHECK(holdsAround(m_dirtyFrom - 1), QStringLiteral("highlighter: a lexed line has no end state"));
    return m_dirtyFrom > lastLine || m_dirtyFrom >= count;
}

// Colours the lines last asked for by prepareVisible, bringing the states
// before them up to date first. True once all of them are coloured.
bool EditorHighlighter::colourVisible(Budget &budget)
{
    if (m_visibleLast < 0)
        return true;
    const int last = qMin(m_visibleLast, int(m_states.size()) - 1);
    for (int i = m_visibleFirst; i <= last; ++i) {
        if (m_shown.contains(i))
            continue;
        // A long line is coloured in its window as soon as its begin state
        // is known; any other line is lexed whole with the lines before it.
        const bool isLongLine = isLong(i);
        if (m_dirtyFrom <= i - (isLongLine ? 1 : 0) && !lexThrough(isLongLine ? i - 1 : i, m_visibleFirst, last, budget))
            return false;
        if (isLongLine) {
            if (!colourWindow(i, budget))
                return false;
        } else if (!m_shown.contains(i)) {
            lexLine(i, beginStateOf(i), true);
        }
        if (budget.spent() && i < last)
            return false;
    }
    m_visibleLast = -1;
    return true;
}

bool EditorHighlighter::prepareVisible(int first, int count)
{
    if (!m_parser || !m_source || count <= 0)
        return true;
    const int last = qMin(first + count - 1, int(m_states.size()) - 1);
    // Only the lines on show keep formats.
    if (first != m_shownFirst || last != m_shownLast) {
        m_shownFirst = first;
        m_shownLast = last;
        const auto outside = [&](const auto &it) { return it.key() < first || it.key() > last; };
        erase_if(m_shown, outside);
        erase_if(m_colouredWindows, outside);
        erase_if(m_windows, outside);
    }
    m_visibleFirst = first;
    m_visibleLast = last;
    Budget budget(VisibleMilliseconds);
    const bool done = colourVisible(budget);
    flushColoured();
    scheduleWork();
    return done;
}

void EditorHighlighter::workSlice()
{
    if (!m_parser || !m_source)
        return;
    const bool wasComplete = isComplete();
    Budget budget(SliceMilliseconds);
    // The lines waiting to be shown first; then only end states: formats
    // wait until their lines are shown.
    if (colourVisible(budget) && !isComplete() && !budget.spent())
        lexThrough(int(m_states.size()) - 1, -1, -1, budget);
    flushColoured();
    if (isComplete() && !wasComplete)
        emit completed();
    if (!isComplete() || m_visibleLast >= 0)
        m_timer.start();
}

void EditorHighlighter::finish()
{
    if (!m_parser || !m_source)
        return;
    Budget unlimited(0);
    colourVisible(unlimited);
    lexThrough(int(m_states.size()) - 1, -1, -1, unlimited);
    flushColoured();
    m_timer.stop();
    if (isComplete())
        emit completed();
}

} // namespace qv
