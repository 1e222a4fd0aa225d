#pragma once
// The characters of one document and where its lines start. No widget, no
// signals: the text source wraps it with undo, bookmarks and the file's line
// ends.
//
// Positions count UTF-16 units from 0; every line break is one "\n". The
// text lies in chunks of a few thousand characters, each stored with one
// byte per character while all of its characters are Latin-1 (the common
// case for web pages) and widened to two bytes when one is not. Widening a
// chunk rather than the whole text matters: a page of UTF-8 with a single
// typographic quote would otherwise take twice the memory for all of it.
// An edit changes one chunk (moving at most a chunk's characters) and the
// starts of the chunks and lines behind it, which carry a pending shift
// (PartitionStarts), so typing anywhere in a large text costs about what
// typing in a small one does.
#include "text/partitionstarts.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <limits>
#include <memory>
#include <vector>

namespace qv {

class TextChunk;

class TextBuffer
{
public:
    // Characters a chunk gets when text is laid down in one go, and the size
    // past which an insertion splits a chunk.
    static constexpr int ChunkUnits = 8 * 1024;
    static constexpr int MaxChunkUnits = 2 * ChunkUnits;
    // The longest text the store can index: a position, and the start past
    // the last line (one beyond the end), must be an int. Edits that would
    // go past it are refused before they reach the store.
    static constexpr int MaxLength = std::numeric_limits<int>::max() - 1;

    TextBuffer();
    ~TextBuffer();
    TextBuffer(const TextBuffer &) = delete;
    TextBuffer &operator=(const TextBuffer &) = delete;

    // Replaces everything (line breaks must be "\n").
    void setText(QStringView text);
    void clear() { setText({}); }
    // Adds text at the end in one pass, as a loader does slice by slice.
    void append(QStringView text);
    // Room for about units characters before they are appended slice by
    // slice; squeeze gives back the room the index does not use.
    void reserve(int units);
    void squeeze();
    // Trades texts with other in a moment, whatever their lengths.
    void swap(TextBuffer &other) noexcept;

    int length() const { return m_chunkStarts.startOf(m_chunkStarts.partCount()); }
    int lineCount() const { return m_lineStarts.partCount(); }
    // Line (0 <= line < lineCount()) starts here; its length leaves out the
    // line break.
    int lineStart(int line) const { return m_lineStarts.startOf(line); }
    int lineLength(int line) const;
    // The line holding position (0 <= position <= length()).
    int lineOf(int position) const { return m_lineStarts.partOf(position); }

    // The character at position (0 <= position < length()).
    char16_t at(int position) const;
    QString text() const { return text(0, length()); }
    QString text(int start, int count) const;
    QString lineText(int line) const { return text(lineStart(line), lineLength(line)); }

    // Edits; the range must lie within the text.
    void insert(int position, QStringView text);
    void remove(int position, int count);

    // Calls visit with the text from start, count characters, as runs of
    // QLatin1StringView or QStringView, in order and without copying.
    template <typename Visit>
    void visitRuns(int start, int count, Visit &&visit) const;

    // What the buffer holds in memory, for measuring: characters, chunks
    // stored wide, and the bytes of text and index together.
    int chunkCount() const { return int(m_chunks.size()); }
    int wideChunkCount() const;
    std::size_t bytesUsed() const;

    // Whether every chunk is as long as its start says and none is empty
    // (unless the text is), and every line starts right after a line break,
    // there being one line more than breaks. Reads the whole text; debug
    // builds check the same around every change.
    bool invariantsHold() const;

private:
    // The invariants around position only (the chunks and lines next to
    // it), after a change there; nothing in a release build.
    void checkAround(int position) const;
    bool chunksHoldAround(int index) const;
    bool linesHoldAround(int line) const;

    void insertChunks(int index, int position, QStringView text);
    void splitInsert(int index, int offset, QStringView text);
    void removeChunk(int index);
    void indexLineBreaks(int line, int position, QStringView text);

    std::vector<std::unique_ptr<TextChunk>> m_chunks;
    PartitionStarts m_chunkStarts;
    PartitionStarts m_lineStarts;
};

// One chunk: Latin-1 bytes, or UTF-16 once a character needs it.
class TextChunk
{
public:
    explicit TextChunk(QStringView text);

    int size() const { return m_wide ? int(m_units.size()) : int(m_bytes.size()); }
    bool isWide() const { return m_wide; }
    char16_t at(int i) const { return m_wide ? m_units[std::size_t(i)] : char16_t(uchar(m_bytes[std::size_t(i)])); }
    void insert(int at, QStringView text);
    void erase(int at, int count);
    // Characters from at, count of them, appended to out.
    void appendTo(QString &out, int at, int count) const;
    std::size_t bytesUsed() const { return m_wide ? m_units.capacity() * 2 : m_bytes.capacity(); }

    template <typename Visit>
    void visit(int at, int count, Visit &&visit) const
    {
        if (m_wide)
            visit(QStringView(m_units.data() + at, count));
        else
            visit(QLatin1StringView(m_bytes.data() + at, count));
    }

private:
    void widen();

    // Made room for by hand: a chunk grows by an eighth, not double, so text
    // edited all over does not end up with chunks half empty.
    template <typename Units>
    static void makeRoom(Units &units, std::size_t count);

    std::vector<char> m_bytes;
    std::vector<char16_t> m_units;
    bool m_wide = false;
};

template <typename Visit>
void TextBuffer::visitRuns(int start, int count, Visit &&visit) const
{
    int index = m_chunkStarts.partOf(start);
    int offset = start - m_chunkStarts.startOf(index);
    while (count > 0 && index < chunkCount()) {
        const TextChunk &chunk = *m_chunks[std::size_t(index)];
        const int take = std::min(count, chunk.size() - offset);
        if (take > 0)
            chunk.visit(offset, take, visit);
        count -= take;
        offset = 0;
        ++index;
    }
}

} // namespace qv
