/*
 * Turns the editor's text, given as UTF-16 or Latin-1 runs of any size, into file bytes in UTF-8
 * or Windows-1252, writing each "\n" as the line end chosen for its line. Each run is cut into
 * pieces, and addPiece grows m_out ahead of time to cover a piece's worst case. It then writes
 * through a raw pointer starting at m_size, so m_size counts the bytes written while m_out's size
 * is only room. A high surrogate that ends a piece waits in m_highSurrogate for the next piece.
 * reserve and addByteOrderMark come before any add, and finish comes once at the end: it trims
 * m_out to m_size and moves it out.
 */
#include "text/documentencoder.h"

#include <QChar>
#include <cstring>

namespace qv {

namespace {

// Runs are taken in pieces of this many units, so the room made ahead of a
// piece (its worst case) stays small next to the output.
constexpr qsizetype PieceUnits = 64 * 1024;
// The most bytes one unit can take: three in UTF-8, or a line end.
constexpr qsizetype MaxBytesPerUnit = 3;

} // namespace

DocumentEncoder::DocumentEncoder(TextEncoding encoding, LineBreak style,
                                 const std::vector<LineEndException> &exceptions)
    : m_encoding(encoding), m_style(lineEndOf(style)), m_exceptions(exceptions)
{
    // Each line end's bytes are encoded once here, so writeLineEnd only copies them.
    for (int kind = 0; kind < LineEndKinds; ++kind)
        m_ends[kind] = encodedLineEnd(LineEnd(kind), encoding);
}

void DocumentEncoder::reserve(qint64 bytes)
{
    // The expected size plus one more piece's worst case, so the resize in addPiece normally stays
    // within this capacity.
    m_out.reserve(qsizetype(bytes) + PieceUnits * MaxBytesPerUnit + 4);
}

void DocumentEncoder::addByteOrderMark()
{
    if (m_out.size() < m_size + Utf8ByteOrderMarkBytes)
        m_out.resize(qMax<qsizetype>(m_size + Utf8ByteOrderMarkBytes, m_out.capacity()));
    std::memcpy(m_out.data() + m_size, Utf8ByteOrderMark, Utf8ByteOrderMarkBytes);
    m_size += Utf8ByteOrderMarkBytes;
}

void DocumentEncoder::add(QStringView run)
{
    for (qsizetype at = 0; at < run.size(); at += PieceUnits)
        addPiece(run.mid(at, PieceUnits));
}

void DocumentEncoder::add(QLatin1StringView run)
{
    for (qsizetype at = 0; at < run.size(); at += PieceUnits) {
        const QLatin1StringView piece = run.mid(at, PieceUnits);
        // One buffer is reused for every Latin-1 piece, so widening allocates only when a piece is
        // longer than any before it.
        m_widened.resize(piece.size());
        char16_t *out = reinterpret_cast<char16_t *>(m_widened.data());
        for (const char c : piece)
            *out++ = char16_t(uchar(c));
        addPiece(m_widened);
    }
}

void DocumentEncoder::addPiece(QStringView piece)
{
    // Three bytes per unit, plus one extra unit for a pending high surrogate, plus one byte; for
    // example m_size 100 and a 10-unit piece need 100 + 33 + 1 = 134.
    const qsizetype need = m_size + (piece.size() + 1) * MaxBytesPerUnit + 1;
    if (m_out.size() < need)
        m_out.resize(qMax(need, m_out.capacity()));
    char *const begin = m_out.data();
    char *out = begin + m_size;
    const char16_t *in = piece.utf16();
    const char16_t *const end = in + piece.size();
    if (m_highSurrogate) {
        // The pair began in the run before.
        const char16_t high = m_highSurrogate;
        m_highSurrogate = 0;
        // If the next unit is not a low surrogate, only the held unit becomes '?', and the next
        // unit is encoded normally below.
        if (m_encoding == TextEncoding::Utf8 && QChar::isLowSurrogate(*in)) {
            const char32_t c = QChar::surrogateToUcs4(high, *in++);
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = '?';
            m_lossless = false;
        }
    }
    if (m_encoding == TextEncoding::Utf8) {
        out = writeUtf8(out, in, end);
    } else {
        for (; in != end; ++in) {
            if (*in == u'\n') {
                out = writeLineEnd(out);
                continue;
            }
            int b = windows1252Byte(*in);
            if (b < 0) {
                b = '?';
                m_lossless = false;
            }
            *out++ = char(b);
        }
    }
    // Only m_size moves forward; any bytes beyond it remain spare room for the next piece.
    m_size = out - begin;
}

// in is taken by reference and ends at end, and a high surrogate in the last unit is held rather
// than written; for example D83D followed by DE00 gives U+1F600, written F0 9F 98 80.
char *DocumentEncoder::writeUtf8(char *out, const char16_t *&in, const char16_t *end)
{
    for (; in != end; ++in) {
        const char16_t c = *in;
        if (c < 0x80) {
            if (c == u'\n')
                out = writeLineEnd(out);
            else
                *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && in + 1 == end) {
            m_highSurrogate = c; // its partner may start the next run
        } else if (QChar::isHighSurrogate(c) && QChar::isLowSurrogate(in[1])) {
            const char32_t u = QChar::surrogateToUcs4(c, *++in);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            // A lone surrogate has no UTF-8 form.
            *out++ = '?';
            m_lossless = false;
        }
    }
    return out;
}

char *DocumentEncoder::writeLineEnd(char *out)
{
    LineEnd end = m_style;
    // The exceptions are in line order: one look per line break.
    if (m_nextException < m_exceptions.size() && m_exceptions[m_nextException].line == m_line)
        end = m_exceptions[m_nextException++].end;
    ++m_line;
    const QByteArray &bytes = m_ends[int(end)];
    for (const char b : bytes)
        *out++ = b;
    return out;
}

QByteArray DocumentEncoder::finish(bool *lossless)
{
    // A high surrogate still pending at the end has no partner, so it is written as '?'; the
    // resize makes room for that one byte.
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        m_out.resize(qMax(m_out.size(), m_size + 1));
        m_out[m_size++] = '?';
        m_lossless = false;
    }
    m_out.resize(m_size);
    if (lossless)
        *lossless = m_lossless;
    // m_out is moved out, so finish gives the bytes once per encoder.
    return std::move(m_out);
}

} // namespace qv
