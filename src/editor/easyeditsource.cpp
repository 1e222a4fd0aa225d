#include "editor/easyeditsource.h"

#include "editor/documentencoder.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace qv {

namespace {

// A block's share of the extra UTF-8 bytes. A block that loses its data (it
// was removed, or merged into another) takes its share out of the total; the
// blocks an edit touched are counted again (which block keeps its data when
// lines are split or joined is the document's business, not ours).
class ExtraBytes : public QTextBlockUserData
{
public:
    explicit ExtraBytes(qint64 *total) : m_total(total) {}
    ~ExtraBytes() override { *m_total -= extra; }
    qint64 extra = 0;

private:
    qint64 *m_total;
};

// The document's layout, which lays out nothing: the editors lay out what
// they show themselves. The document reports its changes only while it has
// a layout, and a cursor placed in a line would have any other layout lay
// that line out (for a line of megabytes, seconds).
class NoLayout : public QAbstractTextDocumentLayout
{
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

ExtraBytes *extraBytesOf(const QTextBlock &block)
{
    return static_cast<ExtraBytes *>(block.userData());
}

} // namespace

TEasyEditSource::TEasyEditSource(QObject *parent)
    : QObject(parent), m_document(new QTextDocument(this)), m_loadTimer(new QTimer(this))
{
    m_loadTimer->setSingleShot(true);
    m_loadTimer->setInterval(0);
    connect(m_loadTimer, &QTimer::timeout, this, &TEasyEditSource::loadSlice);
    m_document->setDocumentLayout(new NoLayout(m_document));
    m_document->setUndoRedoEnabled(true);
    connect(m_document, &QTextDocument::contentsChange, this, &TEasyEditSource::onContentsChange);
    // While a slice goes in the document counts as modified for a moment.
    connect(m_document, &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (m_change == Change::Edit)
            emit modifiedChanged(modified);
    });
    connect(m_document, &QTextDocument::contentsChanged, this, &TEasyEditSource::textChanged);
}

TEasyEditSource::~TEasyEditSource()
{
    // The blocks' shares of the byte count point into this object.
    m_document->disconnect(this);
    delete m_document;
}

QString TEasyEditSource::text() const
{
    QString raw = documentText();
    if (isLoading())
        raw += QStringView(m_pending).mid(m_pendingPos);
    return raw;
}

QString TEasyEditSource::documentText() const
{
    // toPlainText would turn no-break spaces into blanks; the raw text keeps
    // every character and only needs its block separators mapped back.
    QString raw = m_document->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return raw;
}

void TEasyEditSource::setText(const QString &text)
{
    finishLoading();
    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(normalizeLineBreaks(text));
    cursor.endEditBlock();
}

void TEasyEditSource::loadDecoded(const DocumentText &decoded)
{
    const bool wasModified = m_document->isModified();
    m_loadTimer->stop();
    m_pending.clear();
    m_pendingPos = -1;
    for (QTextCursor &mark : m_bookmarks)
        mark = QTextCursor();
    m_document->setUndoRedoEnabled(false);
    m_change = Change::Reset;
    m_document->clear();
    m_change = Change::Edit;
    m_encoding = decoded.encoding;
    m_lineBreak = decoded.lineBreak;
    setLineEnds(decoded.exceptions);

    // Building the document costs a few microseconds per line: a large file
    // in one go would hold the window for seconds. The whole text is counted
    // now, so that the size is known from the start.
    m_pending = decoded.text;
    m_pendingPos = 0;
    m_pendingBreaks = m_pending.count(QLatin1Char('\n'));
    m_pendingChars = m_pending.size() - m_pendingBreaks;
    m_pendingExtraBytes = utf8ExtraBytes(m_pending);
    m_expectedLines = int(m_pendingBreaks) + 1;
    m_editedWhileLoading = false;
    appendPending(LoadSliceChars);
    if (wasModified)
        emit modifiedChanged(false);
    if (isLoading()) {
        if (!m_loadAnnounced) {
            m_loadAnnounced = true;
            emit loadingChanged(true);
        }
        m_loadTimer->start();
    }
    emit textLoaded();
}

void TEasyEditSource::appendPending(qsizetype count)
{
    // An insertion wakes the document's listeners, which may ask for the
    // rest; they wait for this slice.
    if (m_appending || !isLoading())
        return;
    m_appending = true;
    const qsizetype rest = m_pending.size() - m_pendingPos;
    qsizetype n = qMin(count, rest);
    // Whole lines only: a line that went in by parts would be laid out and
    // lexed once per part, which for a line of megabytes takes minutes.
    if (n < rest) {
        const qsizetype lineEnd = m_pending.lastIndexOf(QLatin1Char('\n'), m_pendingPos + n - 1);
        if (lineEnd >= m_pendingPos) {
            n = lineEnd + 1 - m_pendingPos;
        } else {
            const qsizetype next = m_pending.indexOf(QLatin1Char('\n'), m_pendingPos + n);
            n = next < 0 ? rest : next + 1 - m_pendingPos;
        }
    }
    QTextCursor cursor(m_document);
    cursor.movePosition(QTextCursor::End);
    m_change = Change::Append;
    // In an edit block the cursor does not lay its line out to learn its
    // column: for a line of megabytes that takes as long as the layout the
    // document makes of it anyway.
    cursor.beginEditBlock();
    cursor.insertText(m_pending.mid(m_pendingPos, n));
    cursor.endEditBlock();
    // An edit made meanwhile (nothing stops code from editing a read-only
    // view) keeps the document modified.
    if (!m_editedWhileLoading)
        m_document->setModified(false);
    m_change = Change::Edit;
    m_pendingPos += n;
    // The document grows while the pending text is used up: once most of it
    // is in, a copy of the rest lets the whole go, so the text is not held
    // twice when the document is at its largest.
    if (m_pendingPos > m_pending.size() / 2 && m_pending.size() - m_pendingPos > LoadSliceChars) {
        m_pending = m_pending.mid(m_pendingPos);
        m_pendingPos = 0;
    }
    if (m_pendingPos >= m_pending.size())
        endLoading();
    m_appending = false;
}

void TEasyEditSource::endLoading()
{
    m_pending.clear();
    m_pendingPos = -1;
    m_pendingChars = m_pendingBreaks = m_pendingExtraBytes = 0;
    m_expectedLines = 0;
    m_loadTimer->stop();
    m_document->setUndoRedoEnabled(true);
    if (m_loadAnnounced) {
        m_loadAnnounced = false;
        emit loadingChanged(false);
    }
}

void TEasyEditSource::loadSlice()
{
    if (!isLoading())
        return;
    // Every slice costs a repaint of the view (its scroll bar changes) on top
    // of the insertion: a slice fills its time rather than a fixed count of
    // characters, which on a large file would mean hundreds of repaints.
    QElapsedTimer clock;
    clock.start();
    do
        appendPending(LoadSliceChars);
    while (isLoading() && clock.elapsed() < LoadSliceMilliseconds);
    if (isLoading())
        m_loadTimer->start();
}

void TEasyEditSource::finishLoading()
{
    if (isLoading())
        appendPending(m_pending.size());
}

// --- counting what a save writes

void TEasyEditSource::onContentsChange(int position, int removed, int added)
{
    const int count = m_document->blockCount();
    const int length = m_document->characterCount() - 1;
    // The document counts its final separator in some changes (a reset).
    const int from = qBound(0, position, length);
    const int to = qBound(from, position + added, length);
    const QTextBlock first = m_document->findBlock(from);
    const QTextBlock last = m_document->findBlock(to);
    const int addedBreaks = last.blockNumber() - first.blockNumber();
    const int removedBreaks = addedBreaks + (m_blockCount - count);

    if (m_change == Change::Edit) {
        dropLineEnds(first.blockNumber(), removedBreaks, addedBreaks);
        if (isLoading())
            m_editedWhileLoading = true;
    }

    const qint64 extraBefore = m_extraBytes;
    const ExtraBytes *own = extraBytesOf(first);
    const qint64 ownExtra = own ? own->extra : 0;
    // Beside a surrogate the change may make or split a pair (a lone one is
    // written as one '?', a pair as four bytes): the line is counted anew.
    const bool besideSurrogate =
        (from > 0 && m_document->characterAt(from - 1).isSurrogate()) || m_document->characterAt(to).isSurrogate();
    if (addedBreaks == 0 && removedBreaks == 0 && (removed == 0 || ownExtra == 0) && !besideSurrogate) {
        // Within one line, which loses nothing or held only ASCII: the
        // inserted characters alone decide. (Typing at the end of a line of
        // megabytes costs what typing elsewhere does.)
        QTextCursor inserted(m_document);
        inserted.setPosition(from);
        inserted.setPosition(to, QTextCursor::KeepAnchor);
        setExtraBytes(first, ownExtra + utf8ExtraBytes(inserted.selectedText()));
    } else {
        recountExtraBytes(first, last);
    }

    if (m_change == Change::Append) {
        // What went in is no longer pending.
        const int breaks = count - m_blockCount;
        m_pendingBreaks -= breaks;
        m_pendingChars -= (length - m_textLength) - breaks;
        m_pendingExtraBytes -= m_extraBytes - extraBefore;
    }
    const TextChange change{from, (to - from) + (m_textLength - length), to - from, first.blockNumber(),
                            removedBreaks, addedBreaks};
    m_blockCount = count;
    m_textLength = length;
    emit textEdited(change);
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

void TEasyEditSource::recountExtraBytes(const QTextBlock &first, const QTextBlock &last)
{
    // One copy of the touched lines, split at their separators.
    QTextCursor range(m_document);
    range.setPosition(first.position());
    range.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    const QString lines = range.selectedText();
    qsizetype at = 0;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        qsizetype end = lines.indexOf(QChar::ParagraphSeparator, at);
        if (end < 0)
            end = lines.size();
        setExtraBytes(block, utf8ExtraBytes(QStringView(lines).mid(at, end - at)));
        at = end + 1;
        if (block == last)
            break;
    }
}

void TEasyEditSource::setExtraBytes(QTextBlock block, qint64 extra)
{
    ExtraBytes *data = extraBytesOf(block);
    if (!data) {
        if (extra == 0)
            return;
        data = new ExtraBytes(&m_extraBytes);
        block.setUserData(data);
    }
    m_extraBytes += extra - data->extra;
    data->extra = extra;
}

qint64 TEasyEditSource::fileSize() const
{
    const int style = lineEndBytes(lineEndOf(m_lineBreak), m_encoding);
    const qint64 breaks = (m_blockCount - 1) + m_pendingBreaks;
    const qint64 chars = (m_textLength - (m_blockCount - 1)) + m_pendingChars;
    qint64 size = chars + breaks * style;
    if (m_encoding == TextEncoding::Utf8)
        size += m_extraBytes + m_pendingExtraBytes;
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
    encoder.add(documentText());
    if (isLoading())
        encoder.add(QStringView(m_pending).mid(m_pendingPos));
    return encoder.finish(lossless);
}

int TEasyEditSource::lineCount() const
{
    return m_document->blockCount();
}

int TEasyEditSource::expectedLineCount() const
{
    return isLoading() ? m_expectedLines : m_document->blockCount();
}

QString TEasyEditSource::lineText(int line) const
{
    return m_document->findBlockByNumber(line).text();
}

int TEasyEditSource::lineStart(int line) const
{
    if (line <= 0)
        return 0;
    if (line >= m_document->blockCount())
        return textLength() + 1;
    return m_document->findBlockByNumber(line).position();
}

int TEasyEditSource::lineLength(int line) const
{
    const QTextBlock block = m_document->findBlockByNumber(line);
    return block.isValid() ? block.length() - 1 : 0;
}

QString TEasyEditSource::textRange(int start, int length) const
{
    const int end = textLength();
    const int from = qBound(0, start, end);
    const int to = qBound(from, start + qMax(0, length), end);
    if (to == from)
        return {};
    // Within one line the text is read without a cursor: placing a cursor
    // in a line makes the document shape all of it, which for a line of
    // megabytes costs more than reading it.
    const QTextBlock block = m_document->findBlock(from);
    if (to <= block.position() + block.length() - 1) {
        if (to - from <= 1024) {
            QString text(to - from, Qt::Uninitialized);
            for (int at = from; at < to; ++at)
                text[at - from] = m_document->characterAt(at);
            return text;
        }
        return block.text().mid(from - block.position(), to - from);
    }
    QTextCursor range(m_document);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    QString text = range.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QChar TEasyEditSource::charAt(int position) const
{
    if (position < 0 || position >= textLength())
        return {};
    const QChar c = m_document->characterAt(position);
    return c == QChar::ParagraphSeparator ? QChar(QLatin1Char('\n')) : c;
}

int TEasyEditSource::textLength() const
{
    return m_document->characterCount() - 1;
}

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

bool TEasyEditSource::modified() const
{
    return m_change == Change::Edit && m_document->isModified();
}

void TEasyEditSource::setModified(bool modified)
{
    m_document->setModified(modified);
}

bool TEasyEditSource::canUndo() const { return m_document->isUndoAvailable(); }
bool TEasyEditSource::canRedo() const { return m_document->isRedoAvailable(); }

int TEasyEditSource::undo()
{
    if (!canUndo())
        return -1;
    QTextCursor caret(m_document);
    m_document->undo(&caret);
    return caret.position();
}

int TEasyEditSource::redo()
{
    if (!canRedo())
        return -1;
    QTextCursor caret(m_document);
    m_document->redo(&caret);
    return caret.position();
}

void TEasyEditSource::beginUpdate()
{
    // The document reports the changes of an open edit block only when it
    // closes: a slice of a loading file going in meanwhile would be counted
    // as an edit, and its characters twice in the size a save writes.
    if (m_updateDepth == 0)
        finishLoading();
    if (m_updateDepth++ == 0) {
        m_updateCursor = QTextCursor(m_document);
        m_updateCursor.beginEditBlock();
    }
}

void TEasyEditSource::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0) {
        m_updateCursor.endEditBlock();
        m_updateCursor = QTextCursor();
    }
}

void TEasyEditSource::setBookmark(int n, int line)
{
    if (n < 0 || n >= BookmarkCount)
        return;
    const QTextBlock block = m_document->findBlockByNumber(line);
    if (!block.isValid())
        return;
    // A cursor at the line's start moves with every edit before it, and an
    // insertion right at it pushes it along, so it stays with the line's text.
    m_bookmarks[n] = QTextCursor(block);
}

void TEasyEditSource::clearBookmark(int n)
{
    if (n >= 0 && n < BookmarkCount)
        m_bookmarks[n] = QTextCursor();
}

bool TEasyEditSource::hasBookmark(int n) const
{
    return n >= 0 && n < BookmarkCount && !m_bookmarks[n].isNull();
}

int TEasyEditSource::bookmarkLine(int n) const
{
    return hasBookmark(n) ? m_bookmarks[n].blockNumber() : -1;
}

void TEasyEditSource::toggleBookmark(int n, int line)
{
    if (hasBookmark(n) && bookmarkLine(n) == line)
        clearBookmark(n);
    else
        setBookmark(n, line);
}

std::optional<int> TEasyEditSource::positionOf(int line, int column) const
{
    if (line < 0 || column < 0 || line >= lineCount())
        return std::nullopt;
    const QTextBlock block = m_document->findBlockByNumber(line);
    if (column > block.length() - 1)
        return std::nullopt;
    return block.position() + column;
}

TEasyEditSource::LineColumn TEasyEditSource::lineColumnOf(int position) const
{
    const QTextBlock block = m_document->findBlock(qBound(0, position, textLength()));
    return {block.blockNumber(), qBound(0, position, textLength()) - block.position()};
}

int TEasyEditSource::replaceRange(int start, int length, const QString &text)
{
    finishLoading();
    const QString inserted = normalizeLineBreaks(text);
    const int end = textLength();
    QTextCursor cursor(m_document);
    cursor.setPosition(qBound(0, start, end));
    cursor.setPosition(qBound(0, start + qMax(0, length), end), QTextCursor::KeepAnchor);
    // A plain insertion stays out of an edit block: the document then joins
    // it to the insertion before it, so that what is typed in one go undoes
    // as one step rather than key by key.
    const bool single = !cursor.hasSelection() && !inserted.contains(QLatin1Char('\n'));
    if (!single)
        cursor.beginEditBlock();
    cursor.insertText(inserted);
    if (!single)
        cursor.endEditBlock();
    return int(inserted.size());
}

void TEasyEditSource::indentLines(int firstLine, int lastLine, int columns)
{
    const QString blanks(qMax(0, columns), QLatin1Char(' '));
    QTextCursor edit(m_document);
    edit.beginEditBlock();
    for (QTextBlock block = m_document->findBlockByNumber(firstLine); block.isValid() && block.blockNumber() <= lastLine;
         block = block.next()) {
        if (block.length() > 1) {
            edit.setPosition(block.position());
            edit.insertText(blanks);
        }
    }
    edit.endEditBlock();
}

void TEasyEditSource::unindentLines(int firstLine, int lastLine, int columns)
{
    QTextCursor edit(m_document);
    edit.beginEditBlock();
    for (QTextBlock block = m_document->findBlockByNumber(firstLine); block.isValid() && block.blockNumber() <= lastLine;
         block = block.next()) {
        const QString line = block.text();
        int remove = 0;
        while (remove < columns && remove < line.size() && line.at(remove) == QLatin1Char(' '))
            ++remove;
        if (remove == 0 && !line.isEmpty() && line.at(0) == QLatin1Char('\t'))
            remove = 1;
        if (remove == 0)
            continue;
        edit.setPosition(block.position());
        edit.setPosition(block.position() + remove, QTextCursor::KeepAnchor);
        edit.removeSelectedText();
    }
    edit.endEditBlock();
}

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
