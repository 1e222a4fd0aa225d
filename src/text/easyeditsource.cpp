/*
 * Holds the editor's text in a TextBuffer together with everything a save and the views need to
 * stay in step with it. That includes the line ends that differ from the document's style (sorted
 * by line, with a count per kind), the extra bytes UTF-8 needs beyond one per unit, bookmarks
 * stored as line numbers, and the undo history. Loading replaces all of these through resetText.
 * Every edit, undo and redo goes through edit, which updates each of them together and records the
 * undo step. Changes are merged into m_change and emitted once, when the batch depth falls back to
 * zero. encodedText feeds the text runs to DocumentEncoder, and fileSize predicts the byte count
 * it will produce.
 */
#include "text/easyeditsource.h"

#include "text/documentencoder.h"
#include "platform/softassert.h"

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
    // Example: earlier removed 2 and added 3 at 5, and later removed 4 and added 1 at 7. Then
    // start is 5 and end is max(8, 11) = 11, giving removed 6 - 3 + 2 = 5 and added 6 + 1 - 4 = 3.
    const int start = std::min(earlier.position, later.position);
    const int end = std::max(earlier.position + earlier.added, later.position + later.removed);
    const int firstLine = std::min(earlier.firstLine, later.firstLine);
    // Despite its name, this holds a count of lines relative to firstLine, not a line number.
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
    // -1 marks a bookmark that is not set.
    m_bookmarks.fill(-1);
}

TEasyEditSource::~TEasyEditSource() = default;

QString TEasyEditSource::text() const
{
    return m_text.text();
}

void TEasyEditSource::setText(const QString &text)
{
    // The whole replacement forms one undo group and produces one change report.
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

namespace {

// Decodes bytes into text a slice at a time, counting the UTF-8 bytes beyond
// one per character into extraBytes; nothing when goOn said stop.
std::optional<DocumentText> decodeInto(TextBuffer &text, qint64 &extraBytes, const QByteArray &bytes,
                                       const std::function<bool(qsizetype)> &goOn)
{
    // Reserves one unit per byte of input, capped at int because the buffer is indexed by int.
    text.reserve(int(qMin<qsizetype>(bytes.size(), std::numeric_limits<int>::max())));
    qsizetype decoded = 0;
    bool stopped = false;
    // The decoder never splits a surrogate pair between two slices.
    DocumentText form = decodeDocument(
        bytes,
        [&](QStringView slice) {
            text.append(slice);
            extraBytes += utf8ExtraBytes(slice);
            // Progress assumes each slice used DecodeSliceBytes bytes, capped at the total, so it
            // is an estimate.
            decoded = qMin(decoded + DecodeSliceBytes, bytes.size());
        },
        [&] { return stopped = goOn && !goOn(decoded); });
    if (stopped)
        return std::nullopt;
    text.squeeze();
    return form;
}

// The file's bytes and the decoded slices leave freed pages behind.
void trimAfter(qsizetype bytes)
{
    // glibc's malloc_trim returns freed heap pages to the system, which matters only after large
    // loads.
    if (bytes > TrimAfterBytes)
        malloc_trim(0);
}

} // namespace

void TEasyEditSource::loadEncoded(QByteArray bytes)
{
    // Filled in as the bytes are decoded, read once they are.
    DocumentText decoded;
    // With an empty goOn, decodeInto never returns nullopt, so the dereference always has a value.
    resetText(decoded, [&] { decoded = *decodeInto(m_text, m_extraBytes, bytes, {}); });
    const qsizetype size = bytes.size();
    // The bytes are released before trimming, so their pages are already free when malloc_trim
    // runs.
    bytes = QByteArray();
    trimAfter(size);
}

std::unique_ptr<DecodedDocument> TEasyEditSource::decode(QByteArray bytes,
                                                         const std::function<bool(qsizetype decoded)> &goOn)
{
    auto decoded = std::make_unique<DecodedDocument>();
    std::optional<DocumentText> form = decodeInto(decoded->text, decoded->extraBytes, bytes, goOn);
    const qsizetype size = bytes.size();
    bytes = QByteArray();
    if (!form) {
        // A stopped decode drops the partial text before the memory is trimmed.
        decoded.reset();
        trimAfter(size);
        return nullptr;
    }
    decoded->form = std::move(*form);
    trimAfter(size);
    return decoded;
}

void TEasyEditSource::adoptDecoded(DecodedDocument &decoded)
{
    resetText(decoded.form, [&] {
        // The swap takes the decoded buffer without copying it; the emptied old buffer ends up in
        // decoded.
        m_text.swap(decoded.text);
        m_extraBytes = decoded.extraBytes;
    });
    // decoded is left empty, so no second copy of the text stays alive.
    decoded.text.clear();
    decoded.form = DocumentText{};
    decoded.extraBytes = 0;
}

template <typename Fill>
void TEasyEditSource::resetText(const DocumentText &decoded, Fill &&fill)
{
    // The old length and line count are taken before clearing, so one change reports the whole old
    // text as replaced by the whole new one.
    TextChange change{0, textLength(), 0, 0, lineCount() - 1, 0};
    m_text.clear();
    m_extraBytes = 0;
    // The history is cleared, so undo can never reach across a load.
    m_history.clear();
    m_bookmarks.fill(-1);
    fill();
    // The form is read only after fill, because loadEncoded's fill is what fills it in.
    m_encoding = decoded.encoding;
    m_lineBreak = decoded.lineBreak;
    // A byte order mark is kept only for UTF-8 text.
    m_byteOrderMark = decoded.byteOrderMark && decoded.encoding == TextEncoding::Utf8;
    setLineEnds(decoded.exceptions);
    QV_DEBUG_CHECK(invariantsHold(), QStringLiteral("text source: a loaded text disagrees with its line ends"));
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
    // Past the last line this answers one beyond the text's end, as if one more break followed.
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
    // start + length is computed in 64 bits so a length such as INT_MAX cannot overflow; for
    // example start 10 with length INT_MAX in a 50-unit text gives 10..50.
    const int to = int(std::clamp(qint64(start) + qMax(0, length), qint64(from), qint64(end)));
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
    // column may equal the line's length, which is the position just before its break.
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
    // Any name that starts with "Untitled", such as "Untitled (2)", counts as untitled.
    return m_fileName.startsWith(untitledName({}));
}

void TEasyEditSource::setModified(bool modified)
{
    if (modified)
        m_history.setDirty();
    else
        m_history.setClean();
    // An empty batch is enough to report modifiedChanged if the flag's value changed.
    beginBatch();
    endBatch();
}

// --- editing

int TEasyEditSource::replaceRange(int start, int length, const QString &text, const UndoRecord &record)
{
    const QString inserted = normalizeLineBreaks(text);
    const int end = textLength();
    const int from = qBound(0, start, end);
    // In 64 bits: "to the end" may come as a length of INT_MAX.
    const int count = int(std::clamp(qint64(start) + qMax(0, length), qint64(from), qint64(end)) - from);
    // growth is the units inserted minus the units removed; a refused edit returns -1 and leaves
    // the text and the history alone.
    if (m_readOnly || refusesGrowth(qint64(inserted.size()) - count))
        return -1;
    // Without a selection from the caller, the selection before is taken to be the replaced range.
    const Recording recording{record.grouping, record.selectionBefore.value_or(TextSelection{from, from + count}),
                              record.selectsInserted};
    edit(from, count, inserted, &recording);
    return int(inserted.size());
}

bool TEasyEditSource::refusesGrowth(qint64 growth)
{
    if (qint64(textLength()) + growth <= m_maxLength)
        return false;
    emit editRefused(QStringLiteral("This change would make the text longer than %L1 characters, the most the "
                                    "editor can hold. Nothing was changed.")
                         .arg(m_maxLength));
    return true;
}

template <typename EditLine>
void TEasyEditSource::editLines(int firstLine, int lastLine, std::optional<TextSelection> selectionBefore,
                                EditLine &&editLine)
{
    const int first = qMax(0, firstLine);
    const int last = qMin(lastLine, lineCount() - 1);
    // An empty or out-of-range span returns before any update is opened.
    if (first > last)
        return;
    const int start = m_text.lineStart(first);
    // Every line edit records the same selection before, and beginUpdate's group joins them into
    // one undo step.
    const Recording recording{UndoGrouping::OwnStep,
                              selectionBefore.value_or(TextSelection{start, m_text.lineStart(last) + m_text.lineLength(last)}),
                              false};
    beginUpdate();
    for (int line = first; line <= last; ++line)
        editLine(line, recording);
    // The selection after is computed again because the edits changed the lines' lengths.
    endUpdate(TextSelection{start, m_text.lineStart(last) + m_text.lineLength(last)});
}

void TEasyEditSource::indentLines(int firstLine, int lastLine, int columns, std::optional<TextSelection> selectionBefore)
{
    const QString blanks(qMax(0, columns), QLatin1Char(' '));
    if (blanks.isEmpty() || m_readOnly)
        return;
    // Past the limit only when every line in the range had text: count
    // them then.
    const int lines = qMax(0, qMin(lastLine, lineCount() - 1) - qMax(0, firstLine) + 1);
    if (qint64(textLength()) + qint64(lines) * columns > m_maxLength) {
        qint64 growth = 0;
        for (int line = qMax(0, firstLine); line <= lastLine && line < lineCount(); ++line)
            growth += m_text.lineLength(line) > 0 ? columns : 0;
        if (refusesGrowth(growth))
            return;
    }
    editLines(firstLine, lastLine, selectionBefore, [&](int line, const Recording &recording) {
        // Empty lines are left without indentation, matching the growth counted above.
        if (m_text.lineLength(line) > 0)
            edit(m_text.lineStart(line), 0, blanks, &recording);
    });
}

void TEasyEditSource::unindentLines(int firstLine, int lastLine, int columns,
                                   std::optional<TextSelection> selectionBefore)
{
    if (m_readOnly)
        return;
    editLines(firstLine, lastLine, selectionBefore, [&](int line, const Recording &recording) {
        const int start = m_text.lineStart(line);
        const int length = m_text.lineLength(line);
        int remove = 0;
        // Up to columns leading spaces are removed; if there are none, a single leading tab is
        // removed instead.
        while (remove < columns && remove < length && m_text.at(start + remove) == u' ')
            ++remove;
        if (remove == 0 && length > 0 && m_text.at(start) == u'\t')
            remove = 1;
        if (remove > 0)
            edit(start, remove, {}, &recording);
    });
}

void TEasyEditSource::beginUpdate()
{
    ++m_updateDepth;
    m_history.beginGroup();
    beginBatch();
}

void TEasyEditSource::endUpdate(std::optional<TextSelection> selectionAfter)
{
    // An endUpdate without a matching beginUpdate is ignored.
    if (m_updateDepth == 0)
        return;
    --m_updateDepth;
    m_history.endGroup(selectionAfter);
    endBatch();
}

std::optional<TextSelection> TEasyEditSource::undo()
{
    if (m_readOnly)
        return std::nullopt;
    const UndoStep *step = m_history.undo();
    if (!step)
        return std::nullopt;
    beginBatch();
    // Edits are undone in reverse order, each putting back the removed text and the line ends it
    // ended; with a null record, nothing is recorded again.
    for (auto it = step->edits.rbegin(); it != step->edits.rend(); ++it)
        edit(it->position, int(it->inserted.size()), it->removed, nullptr, it->removedEnds);
    endBatch();
    return step->before;
}

std::optional<TextSelection> TEasyEditSource::redo()
{
    if (m_readOnly)
        return std::nullopt;
    const UndoStep *step = m_history.redo();
    if (!step)
        return std::nullopt;
    beginBatch();
    // Edits are redone in order with no ends to restore, so inserted breaks take the document's
    // style, as they did the first time.
    for (const UndoEdit &change : step->edits)
        edit(change.position, int(change.removed.size()), change.inserted, nullptr);
    endBatch();
    return step->after;
}

void TEasyEditSource::edit(int position, int count, QStringView text, const Recording *record,
                           const std::vector<LineEndException> &restoredEnds)
{
    // An edit that removes nothing and inserts nothing records nothing and reports no change.
    if (count == 0 && text.isEmpty())
        return;
    const QString removed = m_text.text(position, count);
    const int firstLine = m_text.lineOf(position);
    const int removedBreaks = int(removed.count(QLatin1Char('\n')));
    const int addedBreaks = int(text.count(QLatin1Char('\n')));
    // The ends of the lines whose breaks go, for undo to bring back.
    std::vector<LineEndException> removedEnds = record ? lineEndsOf(firstLine, removedBreaks)
                                                       : std::vector<LineEndException>();
    // The count covers one unit beyond each edge, so a surrogate pair cut by the edit is counted
    // correctly before and after.
    const qint64 extraBefore = extraBytesAround(position, position + count);
    std::array<int, BookmarkCount> marks = m_bookmarks;
    for (int &mark : marks) {
        // A bookmark holds its line's start: it moves with what comes before
        // it, and one inside the changed text, or right at its start, ends up
        // after what went in, with the line's text.
        if (mark < 0)
            continue;
        const int at = m_text.lineStart(mark);
        // Example: a bookmark whose line starts at 20, with an edit at 10 removing 5 and adding 2,
        // moves to 17; a line starting exactly at 10 moves to 12.
        mark = at < position ? at : at > position + count ? at + int(text.size()) - count : position + int(text.size());
    }

    // Bookmark positions were taken from the old text above and are turned back into lines only
    // after the buffer changes.
    m_text.remove(position, count);
    m_text.insert(position, text);

    m_extraBytes += extraBytesAround(position, position + int(text.size())) - extraBefore;
    dropLineEnds(firstLine, removedBreaks, addedBreaks);
    // Ends are restored after dropLineEnds has shifted the later entries, so the new lines have no
    // entries yet.
    restoreLineEnds(firstLine, restoredEnds);
    for (std::size_t n = 0; n < marks.size(); ++n) {
        if (marks[n] >= 0)
            m_bookmarks[n] = m_text.lineOf(marks[n]);
    }
    if (record) {
        const int end = position + int(text.size());
        // The selection after is either the inserted text or a caret at its end.
        m_history.record(UndoEdit{position, removed, text.toString(), std::move(removedEnds)}, record->grouping,
                         record->before,
                         record->selectsInserted ? TextSelection{position, end} : TextSelection::caretAt(end));
    }
    checkAround(firstLine);
    noteChange(TextChange{position, count, int(text.size()), firstLine, removedBreaks, addedBreaks});
}

// --- reporting changes

void TEasyEditSource::beginBatch()
{
    ++m_batchDepth;
}

void TEasyEditSource::endBatch()
{
    // Only the outermost endBatch reports, so nested edits produce one merged report.
    if (--m_batchDepth > 0)
        return;
    if (m_change) {
        const TextChange change = *m_change;
        m_change.reset();
        emit textEdited(change);
        emit textChanged();
    }
    // modifiedChanged is emitted only when the flag differs from the last value reported.
    if (modified() != m_reportedModified) {
        m_reportedModified = modified();
        emit modifiedChanged(m_reportedModified);
    }
}

void TEasyEditSource::noteChange(const TextChange &change)
{
    // The new change joins any pending one, and the empty batch reports it at once unless a batch
    // is already open.
    m_change = m_change ? mergedChange(*m_change, change) : change;
    beginBatch();
    endBatch();
}

// --- what a save writes

qint64 TEasyEditSource::extraBytesAround(int start, int end) const
{
    // Widened by one unit on each side so a surrogate pair across either edge is seen whole.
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

// The same line range as dropLineEnds, copied with absolute line numbers for undo to hand back.
std::vector<LineEndException> TEasyEditSource::lineEndsOf(int firstLine, int breaks) const
{
    auto byLine = [](const LineEndException &e, int line) { return e.line < line; };
    const auto from = std::lower_bound(m_lineEnds.begin(), m_lineEnds.end(), firstLine, byLine);
    const auto to = std::lower_bound(from, m_lineEnds.end(), firstLine + breaks, byLine);
    return std::vector<LineEndException>(from, to);
}

// The lines from firstLine that the breaks just put in end have no
// exception yet (dropLineEnds moved the later ones past them).
void TEasyEditSource::restoreLineEnds(int firstLine, const std::vector<LineEndException> &ends)
{
    if (ends.empty())
        return;
    auto byLine = [](const LineEndException &e, int line) { return e.line < line; };
    auto at = std::lower_bound(m_lineEnds.begin(), m_lineEnds.end(), firstLine, byLine);
    const LineEnd style = lineEndOf(m_lineBreak);
    std::vector<LineEndException> kept;
    kept.reserve(ends.size());
    for (const LineEndException &e : ends) {
        // An end must fall on a line the undo just brought back and before the next entry kept;
        // otherwise the check reports it and it is skipped.
        const bool putBack = e.line >= firstLine && e.line < lineCount() - 1 && (at == m_lineEnds.end() || e.line < at->line);
        QV_CHECK(putBack, QStringLiteral("text source: a line end to bring back lies outside the lines put back"),
                 (void)0);
        // Ends equal to the style are never stored, since the list holds only lines that differ
        // from it.
        if (!putBack || e.end == style)
            continue;
        kept.push_back(e);
        ++m_lineEndCounts[int(e.end)];
    }
    // Every kept entry lies before at, so one insert keeps the list sorted.
    m_lineEnds.insert(at, kept.begin(), kept.end());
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
    // Example: 20 units with 2 breaks in a 2-byte style give 18 + 4 = 22, and one entry whose end
    // is 1 byte takes it to 21.
    qint64 size = (textLength() - breaks) + breaks * style;
    if (m_encoding == TextEncoding::Utf8)
        size += m_extraBytes + (m_byteOrderMark ? Utf8ByteOrderMarkBytes : 0);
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
    // fileSize counts bytes in the document's own encoding, so it is used as room only when saving
    // in that encoding.
    if (encoding == m_encoding)
        encoder.reserve(fileSize());
    if (m_byteOrderMark && encoding == TextEncoding::Utf8)
        encoder.addByteOrderMark();
    m_text.visitRuns(0, textLength(), [&encoder](auto run) { encoder.add(run); });
    return encoder.finish(lossless);
}

// --- invariants

bool TEasyEditSource::lineEndsHoldAround(int line) const
{
    // The per-kind counts must add up to the number of stored entries.
    qsizetype counted = 0;
    for (const int count : m_lineEndCounts)
        counted += count;
    if (counted != qsizetype(m_lineEnds.size()))
        return false;
    if (m_lineEnds.empty())
        return true;
    // Only lines that end in a break have an end of their own.
    if (m_lineEnds.front().line < 0 || m_lineEnds.back().line >= lineCount() - 1)
        return false;
    const LineEnd style = lineEndOf(m_lineBreak);
    auto it = std::lower_bound(m_lineEnds.begin(), m_lineEnds.end(), line,
                               [](const LineEndException &e, int l) { return e.line < l; });
    // Only the entries from one before the line to two after it are checked, which keeps each
    // edit's check short.
    const auto from = it == m_lineEnds.begin() ? it : it - 1;
    const auto to = m_lineEnds.end() - it > 2 ? it + 2 : m_lineEnds.end();
    for (auto e = from; e != to; ++e) {
        // Entries must never equal the style, and their lines must strictly increase.
        if (e->end == style || (e + 1 != m_lineEnds.end() && e->line >= (e + 1)->line))
            return false;
    }
    return true;
}

void TEasyEditSource::checkAround(int line) const
{
    if constexpr (DebugChecks) {
        QV_DEBUG_CHECK(lineEndsHoldAround(line),
                       QStringLiteral("text source: the line ends kept disagree with the lines near line %1").arg(line));
        QV_DEBUG_CHECK(m_extraBytes >= 0, QStringLiteral("text source: the size a save writes went below the text's"));
        for (const int mark : m_bookmarks)
            QV_DEBUG_CHECK(mark < lineCount(), QStringLiteral("text source: a bookmark lies past the last line"));
    }
}

bool TEasyEditSource::invariantsHold() const
{
    // This check makes a pass over the whole text, recounting the extra bytes to compare with
    // m_extraBytes.
    if (!m_text.invariantsHold() || !m_history.invariantsHold())
        return false;
    std::array<int, LineEndKinds> counts{};
    const LineEnd style = lineEndOf(m_lineBreak);
    for (std::size_t i = 0; i < m_lineEnds.size(); ++i) {
        const LineEndException &e = m_lineEnds[i];
        if (e.line < 0 || e.line >= lineCount() - 1 || e.end == style || (i > 0 && m_lineEnds[i - 1].line >= e.line))
            return false;
        ++counts[int(e.end)];
    }
    return counts == m_lineEndCounts && extraBytesAround(0, textLength()) == m_extraBytes
           && std::all_of(m_bookmarks.begin(), m_bookmarks.end(), [this](int mark) { return mark < lineCount(); });
}

// --- bookmarks

void TEasyEditSource::setBookmark(int n, int line)
{
    // An out-of-range slot or line is ignored.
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
    // Toggling on the bookmark's own line clears it; on any other line it moves the bookmark
    // there.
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
    // With "Untitled" and "untitled (1)" in use, the loop tries "Untitled (1)", which matches
    // without regard to case, then returns "Untitled (2)".
    for (int n = 1; namesInUse.contains(name, Qt::CaseInsensitive); ++n)
        name = QStringLiteral("%1 (%2)").arg(first).arg(n);
    return name;
}

// Each complete CRLF pair before the offset counts as one unit; for "a\r\nb", offset 4 gives 3,
// and offset 2, between CR and LF, stays 2.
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
