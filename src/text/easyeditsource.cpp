#include "text/easyeditsource.h"

#include "text/documentencoder.h"

#include <algorithm>
#include <limits>
#include <malloc.h>
#include <type_traits>

namespace qv {

namespace {

// A load this large leaves freed pages of its transient copies behind
// (the file's bytes, the decoded slices): they go back to the system.
constexpr qsizetype TrimAfterBytes = 4 * 1024 * 1024;

// The two changes as one: earlier took the text from before to between,
// later from between to now; the result spans both, in the text before
// and now (whatever lies between them counts as replaced by itself).
TextChange mergedChange(const TextChange &earlier, const TextChange &later)
{
    const int start = std::min(earlier.position, later.position);
    const int end = std::max(earlier.position + earlier.added, later.position + later.removed);
    const int firstLine = std::min(earlier.firstLine, later.firstLine);
    const int lastLine =
        std::max(earlier.firstLine + earlier.linesAdded, later.firstLine + later.linesRemoved) - firstLine;
    return TextChange{start,
                      (end - start) - earlier.added + earlier.removed,
                      (end - start) + later.added - later.removed,
                      firstLine,
                      lastLine - earlier.linesAdded + earlier.linesRemoved,
                      lastLine + later.linesAdded - later.linesRemoved};
}

} // namespace

TEasyEditSource::TEasyEditSource(QObject *parent) : QObject(parent)
{
    m_bookmarks.fill(-1);
}

TEasyEditSource::~TEasyEditSource() = default;

QString TEasyEditSource::text() const
{
    return m_text.text();
}

void TEasyEditSource::setText(const QString &text)
{
    beginUpdate();
    replaceRange(0, textLength(), text);
    endUpdate();
}

// --- loading

void TEasyEditSource::loadDecoded(const DocumentText &decoded)
{
    resetText(decoded, [&] {
        m_text.setText(decoded.text);
        m_extraBytes = utf8ExtraBytes(decoded.text);
    });
}

void TEasyEditSource::loadEncoded(QByteArray bytes)
{
    // Filled in as the bytes are decoded, read once they are.
    DocumentText decoded;
    resetText(decoded, [&] {
        m_text.reserve(int(qMin<qsizetype>(bytes.size(), std::numeric_limits<int>::max())));
        // The decoder never splits a surrogate pair between two slices.
        decoded = decodeDocument(bytes, [this](QStringView slice) {
            m_text.append(slice);
            m_extraBytes += utf8ExtraBytes(slice);
        });
        m_text.squeeze();
    });
    const bool large = bytes.size() > TrimAfterBytes;
    bytes = QByteArray();
    if (large)
        malloc_trim(0);
}

template <typename Fill>
void TEasyEditSource::resetText(const DocumentText &decoded, Fill &&fill)
{
    TextChange change{0, textLength(), 0, 0, lineCount() - 1, 0};
    m_text.clear();
    m_extraBytes = 0;
    m_history.clear();
    m_bookmarks.fill(-1);
    fill();
    m_encoding = decoded.encoding;
    m_lineBreak = decoded.lineBreak;
    setLineEnds(decoded.exceptions);
    change.added = textLength();
    change.linesAdded = lineCount() - 1;
    noteChange(change);
    emit textLoaded();
}

// --- reading

QString TEasyEditSource::lineText(int line) const
{
    if (line < 0 || line >= lineCount())
        return {};
    return m_text.lineText(line);
}

int TEasyEditSource::lineStart(int line) const
{
    if (line <= 0)
        return 0;
    if (line >= lineCount())
        return textLength() + 1;
    return m_text.lineStart(line);
}

int TEasyEditSource::lineLength(int line) const
{
    return line >= 0 && line < lineCount() ? m_text.lineLength(line) : 0;
}

QString TEasyEditSource::textRange(int start, int length) const
{
    const int end = textLength();
    const int from = qBound(0, start, end);
    const int to = qBound(from, start + qMax(0, length), end);
    return m_text.text(from, to - from);
}

QChar TEasyEditSource::charAt(int position) const
{
    if (position < 0 || position >= textLength())
        return {};
    return QChar(m_text.at(position));
}

std::optional<int> TEasyEditSource::positionOf(int line, int column) const
{
    if (line < 0 || column < 0 || line >= lineCount() || column > m_text.lineLength(line))
        return std::nullopt;
    return m_text.lineStart(line) + column;
}

TEasyEditSource::LineColumn TEasyEditSource::lineColumnOf(int position) const
{
    const int at = qBound(0, position, textLength());
    const int line = m_text.lineOf(at);
    return {line, at - m_text.lineStart(line)};
}

// --- the name and the modified flag

void TEasyEditSource::setFileName(const QString &name)
{
    if (name == m_fileName)
        return;
    m_fileName = name;
    emit fileNameChanged(name);
}

bool TEasyEditSource::isUntitled() const
{
    return m_fileName.startsWith(untitledName({}));
}

void TEasyEditSource::setModified(bool modified)
{
    if (modified)
        m_history.setDirty();
    else
        m_history.setClean();
    beginBatch();
    endBatch();
}

// --- editing

int TEasyEditSource::replaceRange(int start, int length, const QString &text)
{
    const QString inserted = normalizeLineBreaks(text);
    const int end = textLength();
    const int from = qBound(0, start, end);
    const int count = qBound(from, start + qMax(0, length), end) - from;
    // What is typed in one go undoes as one step: a plain insertion, or one
    // character taken away (Backspace after Backspace), continues the step
    // before it when that was the same kind of typing at the same spot.
    const bool typing = (count == 0 && !inserted.contains(QLatin1Char('\n'))) || (inserted.isEmpty() && count == 1);
    edit(from, count, inserted, typing ? Record::Typing : Record::Edit);
    return int(inserted.size());
}

void TEasyEditSource::indentLines(int firstLine, int lastLine, int columns)
{
    const QString blanks(qMax(0, columns), QLatin1Char(' '));
    beginUpdate();
    for (int line = qMax(0, firstLine); line <= lastLine && line < lineCount(); ++line) {
        if (m_text.lineLength(line) > 0)
            edit(m_text.lineStart(line), 0, blanks, Record::Edit);
    }
    endUpdate();
}

void TEasyEditSource::unindentLines(int firstLine, int lastLine, int columns)
{
    beginUpdate();
    for (int line = qMax(0, firstLine); line <= lastLine && line < lineCount(); ++line) {
        const int start = m_text.lineStart(line);
        const int length = m_text.lineLength(line);
        int remove = 0;
        while (remove < columns && remove < length && m_text.at(start + remove) == u' ')
            ++remove;
        if (remove == 0 && length > 0 && m_text.at(start) == u'\t')
            remove = 1;
        if (remove > 0)
            edit(start, remove, {}, Record::Edit);
    }
    endUpdate();
}

void TEasyEditSource::beginUpdate()
{
    ++m_updateDepth;
    m_history.beginGroup();
    beginBatch();
}

void TEasyEditSource::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    --m_updateDepth;
    m_history.endGroup();
    endBatch();
}

int TEasyEditSource::undo()
{
    const UndoStep *step = m_history.undo();
    if (!step)
        return -1;
    beginBatch();
    for (auto it = step->edits.rbegin(); it != step->edits.rend(); ++it)
        edit(it->position, int(it->inserted.size()), it->removed, Record::No);
    endBatch();
    return step->caretAfterUndo();
}

int TEasyEditSource::redo()
{
    const UndoStep *step = m_history.redo();
    if (!step)
        return -1;
    beginBatch();
    for (const UndoEdit &change : step->edits)
        edit(change.position, int(change.removed.size()), change.inserted, Record::No);
    endBatch();
    return step->caretAfterRedo();
}

void TEasyEditSource::edit(int position, int count, QStringView text, Record record)
{
    if (count == 0 && text.isEmpty())
        return;
    const QString removed = m_text.text(position, count);
    const int firstLine = m_text.lineOf(position);
    const int removedBreaks = int(removed.count(QLatin1Char('\n')));
    const int addedBreaks = int(text.count(QLatin1Char('\n')));
    const qint64 extraBefore = extraBytesAround(position, position + count);
    std::array<int, BookmarkCount> marks = m_bookmarks;
    for (int &mark : marks) {
        // A bookmark holds its line's start: it moves with what comes before
        // it, and one inside the changed text, or right at its start, ends up
        // after what went in, with the line's text.
        if (mark < 0)
            continue;
        const int at = m_text.lineStart(mark);
        mark = at < position ? at : at > position + count ? at + int(text.size()) - count : position + int(text.size());
    }

    m_text.remove(position, count);
    m_text.insert(position, text);

    m_extraBytes += extraBytesAround(position, position + int(text.size())) - extraBefore;
    dropLineEnds(firstLine, removedBreaks, addedBreaks);
    for (std::size_t n = 0; n < marks.size(); ++n) {
        if (marks[n] >= 0)
            m_bookmarks[n] = m_text.lineOf(marks[n]);
    }
    if (record != Record::No)
        m_history.record(UndoEdit{position, removed, text.toString()},
                         record == Record::Typing ? UndoHistory::Kind::Typing : UndoHistory::Kind::Edit);
    noteChange(TextChange{position, count, int(text.size()), firstLine, removedBreaks, addedBreaks});
}

// --- reporting changes

void TEasyEditSource::beginBatch()
{
    ++m_batchDepth;
}

void TEasyEditSource::endBatch()
{
    if (--m_batchDepth > 0)
        return;
    if (m_change) {
        const TextChange change = *m_change;
        m_change.reset();
        emit textEdited(change);
        emit textChanged();
    }
    if (modified() != m_reportedModified) {
        m_reportedModified = modified();
        emit modifiedChanged(m_reportedModified);
    }
}

void TEasyEditSource::noteChange(const TextChange &change)
{
    m_change = m_change ? mergedChange(*m_change, change) : change;
    beginBatch();
    endBatch();
}

// --- what a save writes

qint64 TEasyEditSource::extraBytesAround(int start, int end) const
{
    const int from = qMax(0, start - 1);
    const int to = qMin(textLength(), end + 1);
    qint64 extra = 0;
    char16_t last = 0; // the last unit of the run before
    m_text.visitRuns(from, to - from, [&](auto run) {
        if constexpr (std::is_same_v<decltype(run), QLatin1StringView>) {
            for (const char c : run)
                extra += uchar(c) >= 0x80 ? 1 : 0;
            last = 0;
        } else {
            // A pair split between two chunks: counted as lone twice, it
            // makes four bytes together.
            if (QChar::isHighSurrogate(last) && !run.isEmpty() && QChar::isLowSurrogate(run.front().unicode())) {
                extra += 2;
                run = run.mid(1);
            }
            extra += utf8ExtraBytes(run);
            last = run.isEmpty() ? 0 : run.back().unicode();
        }
    });
    return extra;
}

void TEasyEditSource::dropLineEnds(int firstLine, int removedBreaks, int addedBreaks)
{
    if (m_lineEnds.empty())
        return;
    // The breaks that ended lines firstLine .. firstLine + removedBreaks - 1
    // are gone; the new ones end in the document's style; later lines move.
    auto byLine = [](const LineEndException &e, int line) { return e.line < line; };
    const auto from = std::lower_bound(m_lineEnds.begin(), m_lineEnds.end(), firstLine, byLine);
    const auto to = std::lower_bound(from, m_lineEnds.end(), firstLine + removedBreaks, byLine);
    for (auto it = from; it != to; ++it)
        --m_lineEndCounts[int(it->end)];
    auto rest = m_lineEnds.erase(from, to);
    const int shift = addedBreaks - removedBreaks;
    if (shift != 0) {
        for (; rest != m_lineEnds.end(); ++rest)
            rest->line += shift;
    }
}

void TEasyEditSource::setLineEnds(std::vector<LineEndException> ends)
{
    m_lineEnds = std::move(ends);
    m_lineEndCounts.fill(0);
    for (const LineEndException &e : m_lineEnds)
        ++m_lineEndCounts[int(e.end)];
}

qint64 TEasyEditSource::fileSize() const
{
    const int style = lineEndBytes(lineEndOf(m_lineBreak), m_encoding);
    const qint64 breaks = lineCount() - 1;
    qint64 size = (textLength() - breaks) + breaks * style;
    if (m_encoding == TextEncoding::Utf8)
        size += m_extraBytes;
    for (int kind = 0; kind < LineEndKinds; ++kind)
        size += qint64(m_lineEndCounts[kind]) * (lineEndBytes(LineEnd(kind), m_encoding) - style);
    return size;
}

LineEnd TEasyEditSource::lineEnd(int line) const
{
    const auto it = std::lower_bound(m_lineEnds.begin(), m_lineEnds.end(), line,
                                     [](const LineEndException &e, int l) { return e.line < l; });
    return it != m_lineEnds.end() && it->line == line ? it->end : lineEndOf(m_lineBreak);
}

QByteArray TEasyEditSource::encodedText(TextEncoding encoding, bool *lossless) const
{
    DocumentEncoder encoder(encoding, m_lineBreak, m_lineEnds);
    if (encoding == m_encoding)
        encoder.reserve(fileSize());
    m_text.visitRuns(0, textLength(), [&encoder](auto run) { encoder.add(run); });
    return encoder.finish(lossless);
}

// --- bookmarks

void TEasyEditSource::setBookmark(int n, int line)
{
    if (n >= 0 && n < BookmarkCount && line >= 0 && line < lineCount())
        m_bookmarks[std::size_t(n)] = line;
}

void TEasyEditSource::clearBookmark(int n)
{
    if (n >= 0 && n < BookmarkCount)
        m_bookmarks[std::size_t(n)] = -1;
}

int TEasyEditSource::bookmarkLine(int n) const
{
    return n >= 0 && n < BookmarkCount ? m_bookmarks[std::size_t(n)] : -1;
}

void TEasyEditSource::toggleBookmark(int n, int line)
{
    if (hasBookmark(n) && bookmarkLine(n) == line)
        clearBookmark(n);
    else
        setBookmark(n, line);
}

// --- names

QString TEasyEditSource::untitledName(const QStringList &namesInUse)
{
    const QString first = QStringLiteral("Untitled");
    QString name = first;
    for (int n = 1; namesInUse.contains(name, Qt::CaseInsensitive); ++n)
        name = QStringLiteral("%1 (%2)").arg(first).arg(n);
    return name;
}

int lfOffsetFromCrlf(const QString &crlfText, int crlfOffset)
{
    const int end = qBound(0, crlfOffset, int(crlfText.size()));
    int pairs = 0;
    for (int i = 0; i + 1 < end; ++i) {
        if (crlfText.at(i) == QLatin1Char('\r') && crlfText.at(i + 1) == QLatin1Char('\n')) {
            ++pairs;
            ++i;
        }
    }
    return end - pairs;
}

} // namespace qv
