#include "editor/easyeditsource.h"

#include <QElapsedTimer>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

namespace qv {

namespace {
const QChar CarriageReturnSymbol(0x240D);
const QChar LineFeedSymbol(0x240A);
}

TEasyEditSource::TEasyEditSource(QObject *parent)
    : QObject(parent), m_document(new QTextDocument(this)), m_loadTimer(new QTimer(this))
{
    m_loadTimer->setSingleShot(true);
    m_loadTimer->setInterval(0);
    connect(m_loadTimer, &QTimer::timeout, this, &TEasyEditSource::loadSlice);
    // The plain layout is what QPlainTextEdit needs; setting it here lets any
    // editor adopt the document without relayouting it.
    m_document->setDocumentLayout(new QPlainTextDocumentLayout(m_document));
    m_document->setUndoRedoEnabled(true);
    connect(m_document, &QTextDocument::modificationChanged, this, &TEasyEditSource::modifiedChanged);
    connect(m_document, &QTextDocument::contentsChanged, this, &TEasyEditSource::textChanged);
}

TEasyEditSource::~TEasyEditSource() = default;

QString TEasyEditSource::text() const
{
    const_cast<TEasyEditSource *>(this)->finishLoading();
    // toPlainText would turn no-break spaces into blanks; the raw text keeps
    // every character and only needs its block separators mapped back.
    QString raw = m_document->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (m_crShownAsSymbol)
        raw.replace(CarriageReturnSymbol, QLatin1Char('\r'));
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

void TEasyEditSource::loadDecoded(const DecodedText &decoded, bool lineFeedMarks)
{
    m_lineFeedMarks = lineFeedMarks && decoded.lineBreak == LineBreak::CRLF;
    const bool wasLoading = isLoading();
    m_loadTimer->stop();
    m_pending.clear();
    m_pendingPos = -1;
    for (QTextCursor &mark : m_bookmarks)
        mark = QTextCursor();
    m_encoding = decoded.encoding;
    m_lineBreak = decoded.lineBreak;
    // A carriage return that is no line break would become one in the
    // document (and a different byte on saving); it is shown as its symbol
    // and written back as it was. Only when the file has no such symbol of its
    // own, which would otherwise be turned into carriage returns.
    QString text = decoded.text;
    m_crShownAsSymbol = text.contains(QLatin1Char('\r')) && !text.contains(CarriageReturnSymbol);
    if (m_crShownAsSymbol)
        text.replace(QLatin1Char('\r'), CarriageReturnSymbol);
    // Building the document costs a few microseconds per line: a large file
    // in one go would hold the window for seconds.
    if (text.size() <= LoadSliceChars) {
        m_document->setPlainText(text);
        m_document->clearUndoRedoStacks();
        m_document->setModified(false);
        if (wasLoading)
            emit loadingChanged(false);
        emit textLoaded();
        return;
    }
    m_document->setUndoRedoEnabled(false);
    m_pending = text;
    m_pendingPos = 0;
    m_expectedLines = int(text.count(QLatin1Char('\n'))) + 1;
    m_document->clear();
    appendPending(LoadSliceChars);
    if (!wasLoading)
        emit loadingChanged(true);
    emit textLoaded();
    m_loadTimer->start();
}

void TEasyEditSource::appendPending(qsizetype count)
{
    qsizetype n = qMin(count, m_pending.size() - m_pendingPos);
    // A slice that ends inside a line would have that line laid out and
    // lexed twice: cut after the slice's last line break when there is one.
    if (m_pendingPos + n < m_pending.size()) {
        const qsizetype lineEnd = m_pending.lastIndexOf(QLatin1Char('\n'), m_pendingPos + n - 1);
        if (lineEnd >= m_pendingPos)
            n = lineEnd + 1 - m_pendingPos;
    }
    QTextCursor cursor(m_document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_pending.mid(m_pendingPos, n));
    m_pendingPos += n;
    // The document grows while the pending text is used up: once most of it
    // is in, a copy of the rest lets the whole go, so the text is not held
    // twice when the document is at its largest.
    if (m_pendingPos > m_pending.size() / 2 && m_pending.size() - m_pendingPos > LoadSliceChars) {
        m_pending = m_pending.mid(m_pendingPos);
        m_pendingPos = 0;
    }
    m_document->setModified(false);
    if (m_pendingPos >= m_pending.size()) {
        m_pending.clear();
        m_pendingPos = -1;
        m_expectedLines = 0;
        m_loadTimer->stop();
        m_document->setUndoRedoEnabled(true);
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
    return m_document->isModified();
}

void TEasyEditSource::setModified(bool modified)
{
    m_document->setModified(modified);
}

QString TEasyEditSource::fileText() const
{
    const QString t = text();
    if (m_lineBreak == LineBreak::LF)
        return t;
    QString out;
    out.reserve(t.size() + t.size() / 16);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\n')) {
            if (m_lineFeedMarks && i > 0 && t.at(i - 1) == LineFeedSymbol)
                out.chop(1);
            else
                out += QLatin1Char('\r');
        }
        out += c;
    }
    return out;
}

QByteArray TEasyEditSource::encodedText(TextEncoding encoding) const
{
    // fileText already holds the file's line breaks: LF leaves them alone.
    return encodeText(fileText(), encoding, LineBreak::LF);
}

bool TEasyEditSource::canUndo() const { return m_document->isUndoAvailable(); }
bool TEasyEditSource::canRedo() const { return m_document->isRedoAvailable(); }
void TEasyEditSource::undo() { m_document->undo(); }
void TEasyEditSource::redo() { m_document->redo(); }

void TEasyEditSource::beginUpdate()
{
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
    cursor.beginEditBlock();
    cursor.insertText(inserted);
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
