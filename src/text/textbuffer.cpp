/*
 * Implements the chunked text store. Characters live in TextChunks, which hold Latin-1 bytes until
 * a character outside Latin-1 widens them to UTF-16, and two PartitionStarts record where each
 * chunk and each line starts. insert finds the chunk by position and either grows it or splits it
 * once it would pass MaxChunkUnits; it then shifts the chunk and line starts and indexes any new
 * line breaks. remove drops the chunks it covers whole in one erase, trims the chunks at its two
 * ends and may merge two small neighbours. m_chunks and m_chunkStarts must stay in step, one start
 * per chunk, and both edits end with checkAround.
 */
#include "text/textbuffer.h"

#include "platform/softassert.h"

#include <algorithm>

namespace qv {

namespace {

// True when every UTF-16 unit is below 0x100: the OR of all units stays below 0x100 exactly when
// each one does. Empty text gives 0 and fits.
bool fitsLatin1(QStringView text)
{
    // One OR over all units: the loop vectorises, unlike an early exit.
    char16_t all = 0;
    for (const QChar c : text)
        all |= c.unicode();
    return all < 0x100;
}

// Keeps the low byte of each unit, so callers pass only text that fitsLatin1 accepted; out must
// have room for text.size() bytes.
void narrowInto(char *out, QStringView text)
{
    const char16_t *in = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = char(in[i]);
}

} // namespace

// --- TextChunk

TextChunk::TextChunk(QStringView text)
{
    if (fitsLatin1(text)) {
        m_bytes.resize(std::size_t(text.size()));
        narrowInto(m_bytes.data(), text);
    } else {
        m_wide = true;
        m_units.assign(text.utf16(), text.utf16() + text.size());
    }
}

// Example: a full chunk of 8192 units taking one more reserves 8192 + 1 + 1024 = 9217. The floor
// of 64 spares small chunks a reallocation on every keystroke.
template <typename Units>
void TextChunk::makeRoom(Units &units, std::size_t count)
{
    if (units.size() + count > units.capacity())
        units.reserve(units.size() + count + std::max<std::size_t>(units.size() / 8, 64));
}

void TextChunk::widen()
{
    // Keeps the room the byte vector had. Assigning a fresh vector below releases the bytes, where
    // clear() would keep their capacity.
    m_units.reserve(m_bytes.capacity());
    m_units.resize(m_bytes.size());
    for (std::size_t i = 0; i < m_bytes.size(); ++i)
        m_units[i] = char16_t(uchar(m_bytes[i]));
    m_bytes = std::vector<char>();
    m_wide = true;
}

void TextChunk::insert(int at, QStringView text)
{
    // The whole chunk is widened first, so it is always in one form. Nothing in this file narrows
    // a chunk again, so erase leaves it wide.
    if (!m_wide && !fitsLatin1(text))
        widen();
    const auto count = std::size_t(text.size());
    if (m_wide) {
        makeRoom(m_units, count);
        m_units.insert(m_units.begin() + at, text.utf16(), text.utf16() + count);
    } else {
        makeRoom(m_bytes, count);
        // Opens count placeholder bytes at at, which narrowInto then overwrites.
        m_bytes.insert(m_bytes.begin() + at, count, '\0');
        narrowInto(m_bytes.data() + at, text);
    }
}

void TextChunk::erase(int at, int count)
{
    if (m_wide)
        m_units.erase(m_units.begin() + at, m_units.begin() + at + count);
    else
        m_bytes.erase(m_bytes.begin() + at, m_bytes.begin() + at + count);
}

void TextChunk::appendTo(QString &out, int at, int count) const
{
    visit(at, count, [&out](auto run) { out.append(run); });
}

// --- TextBuffer

TextBuffer::TextBuffer()
{
    // The buffer always has one chunk, even when empty; removeChunk never takes the last.
    m_chunks.push_back(std::make_unique<TextChunk>(QStringView()));
}

TextBuffer::~TextBuffer() = default;

void TextBuffer::swap(TextBuffer &other) noexcept
{
    std::swap(m_chunks, other.m_chunks);
    std::swap(m_chunkStarts, other.m_chunkStarts);
    std::swap(m_lineStarts, other.m_lineStarts);
}

void TextBuffer::setText(QStringView text)
{
    m_chunks.clear();
    m_chunks.push_back(std::make_unique<TextChunk>(QStringView()));
    m_chunkStarts.reset();
    m_lineStarts.reset();
    // Counting the breaks ahead sizes the line index once. A text longer than MaxChunkUnits goes
    // through splitInsert into ChunkUnits slices; 20000 units give chunks of 8192, 8192 and 3616.
    m_lineStarts.reserve(int(text.count(u'\n')) + 1);
    m_chunks.reserve(std::size_t(text.size() / ChunkUnits) + 2);
    insert(0, text);
    m_lineStarts.shrinkToFit();
    m_chunkStarts.shrinkToFit();
}

void TextBuffer::append(QStringView text)
{
    insert(length(), text);
}

void TextBuffer::reserve(int units)
{
    m_chunks.reserve(std::size_t(units / ChunkUnits) + 2);
    m_chunkStarts.reserve(units / ChunkUnits + 2);
}

void TextBuffer::squeeze()
{
    m_chunks.shrink_to_fit();
    m_chunkStarts.shrinkToFit();
    m_lineStarts.shrinkToFit();
}

int TextBuffer::lineLength(int line) const
{
    const int end = line + 1 < lineCount() ? lineStart(line + 1) - 1 : length();
    return end - lineStart(line);
}

char16_t TextBuffer::at(int position) const
{
    const int index = m_chunkStarts.partOf(position);
    return m_chunks[std::size_t(index)]->at(position - m_chunkStarts.startOf(index));
}

QString TextBuffer::text(int start, int count) const
{
    QString out;
    out.reserve(count);
    visitRuns(start, count, [&out](auto run) { out.append(run); });
    return out;
}

void TextBuffer::insert(int position, QStringView text)
{
    const int count = int(text.size());
    if (count == 0)
        return;
    // Taken before the text changes: the inserted breaks start new lines right after this one.
    const int line = lineOf(position);

    int index = m_chunkStarts.partOf(position);
    // At the seam of two chunks the earlier one takes typing at its end.
    if (index > 0 && position == m_chunkStarts.startOf(index)
        && m_chunks[std::size_t(index) - 1]->size() + count <= MaxChunkUnits)
        --index;
    const int offset = position - m_chunkStarts.startOf(index);
    TextChunk &chunk = *m_chunks[std::size_t(index)];
    // The chunk grows in place while it fits. Otherwise it is split, and splitInsert does the
    // chunk-start bookkeeping itself.
    if (chunk.size() + count <= MaxChunkUnits) {
        chunk.insert(offset, text);
        m_chunkStarts.shiftAfter(index, count);
    } else {
        splitInsert(index, offset, text);
    }

    m_lineStarts.shiftAfter(line, count);
    indexLineBreaks(line, position, text);
    checkAround(position);
}

// The chunk keeps what lies before offset; the text follows in new chunks,
// then what the chunk held after offset in a chunk of its own.
void TextBuffer::splitInsert(int index, int offset, QStringView text)
{
    TextChunk &chunk = *m_chunks[std::size_t(index)];
    const int start = m_chunkStarts.startOf(index);
    QString tail;
    // The tail is copied out before the erase that drops it from the chunk.
    chunk.appendTo(tail, offset, chunk.size() - offset);
    chunk.erase(offset, chunk.size() - offset);
    // Net of the tail leaving and the text and tail coming back, later chunks move by the text's
    // length. The new chunks' starts are given as absolute positions.
    m_chunkStarts.shiftAfter(index, int(text.size()));
    insertChunks(index + 1, start + offset, text);
    // The tail's chunks follow the text's ceil(size / ChunkUnits) chunks: for 20000 units of text,
    // three chunks, so the tail starts at index + 4.
    if (!tail.isEmpty())
        insertChunks(index + 1 + int((text.size() + ChunkUnits - 1) / ChunkUnits), start + offset + int(text.size()),
                     tail);
    // With offset 0 the old chunk is left empty and goes.
    if (chunk.size() == 0)
        removeChunk(index);
}

// New chunks from index on; the starts behind them have moved already.
void TextBuffer::insertChunks(int index, int position, QStringView text)
{
    std::vector<std::unique_ptr<TextChunk>> made;
    made.reserve(std::size_t((text.size() + ChunkUnits - 1) / ChunkUnits));
    // Each slice of at most ChunkUnits gets its start in order. The chunks then go into m_chunks
    // in one insert, so the vector shifts once.
    for (qsizetype at = 0; at < text.size(); at += ChunkUnits) {
        made.push_back(std::make_unique<TextChunk>(text.mid(at, ChunkUnits)));
        m_chunkStarts.insertPart(index + int(made.size()) - 1, position + int(at));
    }
    m_chunks.insert(m_chunks.begin() + index, std::make_move_iterator(made.begin()),
                    std::make_move_iterator(made.end()));
}

void TextBuffer::removeChunk(int index)
{
    if (chunkCount() == 1)
        return;
    m_chunks.erase(m_chunks.begin() + index);
    m_chunkStarts.removeParts(index, 1);
}

void TextBuffer::indexLineBreaks(int line, int position, QStringView text)
{
    int next = line + 1;
    // A "\n" at offset at starts a line at position + at + 1; the lines are numbered on from line
    // + 1.
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1))
        m_lineStarts.insertPart(next++, position + int(at) + 1);
}

void TextBuffer::remove(int position, int count)
{
    if (count <= 0)
        return;
    const int firstLine = lineOf(position);
    const int lastLine = lineOf(position + count);
    m_lineStarts.removeParts(firstLine + 1, lastLine - firstLine);
    m_lineStarts.shiftAfter(firstLine, -count);

    // The chunks the range covers whole go at once (one by one, a large
    // deletion would move the list of chunks once per chunk); the chunks at
    // its two ends lose their part of it.
    int index = m_chunkStarts.partOf(position);
    const int offset = position - m_chunkStarts.startOf(index);
    TextChunk &head = *m_chunks[std::size_t(index)];
    // The share of the range inside the first chunk; the rest lies in later chunks.
    const int fromFirst = std::min(count, head.size() - offset);
    int whole = 0;
    int after = index + 1;
    // A following chunk is counted as whole only while the rest of the range covers all of it.
    while (after < chunkCount() && count - fromFirst - whole >= m_chunks[std::size_t(after)]->size())
        whole += m_chunks[std::size_t(after++)]->size();
    if (after > index + 1) {
        m_chunkStarts.removeParts(index + 1, after - index - 1);
        m_chunkStarts.shiftAfter(index, -whole);
        m_chunks.erase(m_chunks.begin() + index + 1, m_chunks.begin() + after);
    }
    head.erase(offset, fromFirst);
    m_chunkStarts.shiftAfter(index, -fromFirst);
    // What is left ends inside the chunk now right after head, the whole ones having gone.
    if (const int fromLast = count - fromFirst - whole; fromLast > 0) {
        m_chunks[std::size_t(index) + 1]->erase(0, fromLast);
        m_chunkStarts.shiftAfter(index + 1, -fromLast);
    }
    if (head.size() == 0)
        removeChunk(index);

    // Deleting piece by piece would otherwise leave a trail of tiny chunks.
    index = std::min(m_chunkStarts.partOf(position), chunkCount() - 1);
    // Tries the chunk holding position and the one before it, merging only the first pair whose
    // sizes add up to at most ChunkUnits. It does one merge per removal.
    for (int first = std::max(index - 1, 0); first + 1 < chunkCount() && first <= index; ++first) {
        TextChunk &a = *m_chunks[std::size_t(first)];
        const TextChunk &b = *m_chunks[std::size_t(first) + 1];
        if (a.size() + b.size() > ChunkUnits)
            continue;
        QString moved;
        b.appendTo(moved, 0, b.size());
        a.insert(a.size(), moved);
        m_chunks.erase(m_chunks.begin() + first + 1);
        m_chunkStarts.removeParts(first + 1, 1);
        break;
    }
    checkAround(position);
}

int TextBuffer::wideChunkCount() const
{
    return int(std::count_if(m_chunks.begin(), m_chunks.end(), [](const auto &c) { return c->isWide(); }));
}

std::size_t TextBuffer::bytesUsed() const
{
    // Counts the capacity of both indexes and one pointer per chunk slot, then each chunk's object
    // and its capacity.
    std::size_t bytes = m_chunkStarts.bytesUsed() + m_lineStarts.bytesUsed() + m_chunks.capacity() * sizeof(void *);
    for (const auto &chunk : m_chunks)
        bytes += sizeof(TextChunk) + chunk->bytesUsed();
    return bytes;
}

// --- invariants

bool TextBuffer::chunksHoldAround(int index) const
{
    if (chunkCount() != m_chunkStarts.partCount() || !m_chunkStarts.orderedAround(index))
        return false;
    const int last = std::min(index + 1, chunkCount() - 1);
    for (int c = std::max(index - 1, 0); c <= last; ++c) {
        const int size = m_chunks[std::size_t(c)]->size();
        // A chunk's size must equal the gap between its start and the next, stay within
        // MaxChunkUnits, and be nonzero unless it is the only chunk.
        if (size != m_chunkStarts.startOf(c + 1) - m_chunkStarts.startOf(c) || size > MaxChunkUnits
            || (size == 0 && chunkCount() > 1))
            return false;
    }
    return true;
}

bool TextBuffer::linesHoldAround(int line) const
{
    if (!m_lineStarts.orderedAround(line) || m_lineStarts.startOf(lineCount()) != length())
        return false;
    const int last = std::min(line + 1, lineCount() - 1);
    for (int l = std::max(line - 1, 1); l <= last; ++l) {
        if (lineStart(l) <= lineStart(l - 1) || at(lineStart(l) - 1) != u'\n')
            return false;
    }
    return true;
}

void TextBuffer::checkAround(int position) const
{
    if constexpr (DebugChecks) {
        // The position is clamped so that a check after a removal near the end still finds a chunk
        // and a line.
        const int at = std::clamp(position, 0, length());
        QV_DEBUG_CHECK(chunksHoldAround(m_chunkStarts.partOf(at)),
                       QStringLiteral("text store: a chunk's size disagrees with its start near %1").arg(at));
        QV_DEBUG_CHECK(linesHoldAround(lineOf(at)),
                       QStringLiteral("text store: a line start disagrees with the line breaks near %1").arg(at));
    }
}

bool TextBuffer::invariantsHold() const
{
    if (!m_chunkStarts.invariantsHold() || !m_lineStarts.invariantsHold() || chunkCount() != m_chunkStarts.partCount()
        || m_lineStarts.startOf(lineCount()) != length())
        return false;
    for (int c = 0; c < chunkCount(); ++c) {
        if (!chunksHoldAround(c))
            return false;
    }
    int line = 0;
    int position = 0;
    bool linesAgree = true;
    // Walks the whole text: each "\n" must match the next line start, and there must be exactly
    // one line more than breaks.
    visitRuns(0, length(), [&](auto run) {
        for (const auto c : run) {
            ++position;
            if (c == u'\n') {
                ++line;
                linesAgree = linesAgree && line < lineCount() && lineStart(line) == position;
            }
        }
    });
    return linesAgree && line == lineCount() - 1;
}

} // namespace qv
