/*
 * Works out from a file's bytes its encoding, its majority line-break style and the lines that end
 * otherwise, then decodes the bytes a slice at a time into text where every line end is one "\n".
 * decodeDocument scans the raw bytes for line ends before decoding anything, so each line whose
 * end differs from the style is known by number; the decoded slices go to the caller's take
 * function, and the one-argument form gathers them into a single string. The remaining functions
 * give each kind of line end its characters and byte count, and count the extra bytes UTF-8 needs,
 * so a save's size can be known without encoding.
 */
#include "text/lineends.h"

#include <QStringDecoder>
#include <array>

namespace qv {

// LF, and any value the switch does not name, gives LF.
LineEnd lineEndOf(LineBreak style)
{
    switch (style) {
    case LineBreak::CRLF:
        return LineEnd::CRLF;
    case LineBreak::CR:
        return LineEnd::CR;
    case LineBreak::LF:
        break;
    }
    return LineEnd::LF;
}

QStringView lineEndText(LineEnd end)
{
    switch (end) {
    case LineEnd::LF:
        return u"\n";
    case LineEnd::CRLF:
        return u"\r\n";
    case LineEnd::CR:
        return u"\r";
    case LineEnd::ParagraphSeparator:
        return u"\u2029";
    case LineEnd::FrameStart:
        return u"\ufdd0";
    case LineEnd::FrameEnd:
        return u"\ufdd1";
    }
    return u"\n";
}

QByteArray encodedLineEnd(LineEnd end, TextEncoding encoding)
{
    return encodeText(lineEndText(end).toString(), encoding, LineBreak::LF);
}

// Counts without encoding anything, unlike encodedLineEnd.
int lineEndBytes(LineEnd end, TextEncoding encoding)
{
    switch (end) {
    case LineEnd::LF:
    case LineEnd::CR:
        return 1;
    case LineEnd::CRLF:
        return 2;
    default:
        // Characters above U+07FF; Windows-1252 writes '?' for them.
        return encoding == TextEncoding::Utf8 ? 3 : 1;
    }
}

namespace {

// The line-ending characters other than "\n"; collapseLineEnds turns each one into "\n".
bool isSplitCharacter(char16_t c)
{
    return c == u'\r' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// The end of every line, in order, read from the bytes: CR and LF are single
// bytes in both encodings and never part of a longer sequence.
std::vector<LineEnd> lineEndsOf(const QByteArray &bytes, bool utf8)
{
    std::vector<LineEnd> ends;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    // A CR followed by LF is one CRLF end, the LF being skipped; "a\r\nb\rc" gives CRLF then CR.
    // The multi-byte separators are looked for only in UTF-8.
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        if (b == '\n') {
            ends.push_back(LineEnd::LF);
        } else if (b == '\r') {
            if (i + 1 < n && p[i + 1] == '\n') {
                ends.push_back(LineEnd::CRLF);
                ++i;
            } else {
                ends.push_back(LineEnd::CR);
            }
        } else if (utf8 && b == 0xE2 && i + 2 < n && p[i + 1] == 0x80 && p[i + 2] == 0xA9) {
            ends.push_back(LineEnd::ParagraphSeparator);
            i += 2;
        } else if (utf8 && b == 0xEF && i + 2 < n && p[i + 1] == 0xB7 && (p[i + 2] == 0x90 || p[i + 2] == 0x91)) {
            ends.push_back(p[i + 2] == 0x90 ? LineEnd::FrameStart : LineEnd::FrameEnd);
            i += 2;
        }
    }
    return ends;
}

LineBreak majorityStyle(const std::vector<LineEnd> &ends)
{
    const LineEnd styles[] = {LineEnd::LF, LineEnd::CRLF, LineEnd::CR};
    std::array<qsizetype, 3> count{};
    std::array<qsizetype, 3> first{-1, -1, -1};
    for (qsizetype i = 0; i < qsizetype(ends.size()); ++i) {
        for (int s = 0; s < 3; ++s) {
            if (ends[i] == styles[s]) {
                if (first[s] < 0)
                    first[s] = i;
                ++count[s];
            }
        }
    }
    // A tie goes to the style seen first: ends LF, CRLF, CRLF, LF count two each, and LF wins
    // since its first is 0 and CRLF's is 1. A text with none of the three styles gets LF.
    int best = 0;
    for (int s = 1; s < 3; ++s) {
        if (count[s] > count[best] || (count[s] == count[best] && count[s] > 0 && first[s] < first[best]))
            best = s;
    }
    if (count[best] == 0)
        return LineBreak::LF;
    return best == 1 ? LineBreak::CRLF : best == 2 ? LineBreak::CR : LineBreak::LF;
}

// Every line end becomes one "\n", in place: the text only shrinks. A CR
// that ended the slice before (afterCr) takes the LF that may start this one.
void collapseLineEnds(QString &text, bool &afterCr)
{
    QChar *const begin = text.data();
    const QChar *const end = begin + text.size();
    QChar *out = begin;
    for (const QChar *in = begin; in != end; ++in) {
        const char16_t c = in->unicode();
        if (afterCr) {
            afterCr = false;
            if (c == u'\n')
                continue;
        }
        if (isSplitCharacter(c)) {
            *out++ = QLatin1Char('\n');
            afterCr = c == u'\r';
        } else {
            *out++ = *in;
        }
    }
    text.truncate(out - begin);
}

} // namespace

DocumentText decodeDocument(const QByteArray &bytes, const std::function<void(QStringView)> &take,
                            const std::function<bool()> &stop)
{
    DocumentText doc;
    const bool utf8 = isValidUtf8(bytes);
    doc.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    const std::vector<LineEnd> ends = lineEndsOf(bytes, utf8);
    doc.lineBreak = majorityStyle(ends);
    const LineEnd style = lineEndOf(doc.lineBreak);
    // When every end is LF, the decoded text already ends lines as the source keeps them, so
    // collapsing is skipped for each slice.
    bool allLf = true;
    for (int line = 0; line < int(ends.size()); ++line) {
        // The index into ends is the line number, as the nth end found closes line n.
        if (ends[line] != style)
            doc.exceptions.push_back({line, ends[line]});
        allLf = allLf && ends[line] == LineEnd::LF;
    }
    // The mark is kept apart, so that nothing typed at the start goes before
    // it; a U+FEFF after it is text. The decoder keeps a sequence cut by a
    // slice's end for the next.
    doc.byteOrderMark = utf8 && bytes.startsWith(Utf8ByteOrderMark);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    bool afterCr = false;
    QString slice;
    // afterCr carries over a CR that ended the slice before, so "\r" at the end of one slice and
    // "\n" at the start of the next become a single "\n". Windows-1252 is one byte per character,
    // so its slices may be cut anywhere.
    for (qsizetype at = doc.byteOrderMark ? Utf8ByteOrderMarkBytes : 0; at < bytes.size(); at += DecodeSliceBytes) {
        // On stop the returned encoding, style and exceptions still describe the whole file; only
        // the text given to take is cut short.
        if (stop && stop())
            break;
        const qsizetype size = qMin(DecodeSliceBytes, bytes.size() - at);
        if (utf8)
            slice = decoder.decode(QByteArrayView(bytes.constData() + at, size));
        else
            slice = decodeWindows1252(QByteArray::fromRawData(bytes.constData() + at, size));
        if (!allLf)
            collapseLineEnds(slice, afterCr);
        take(slice);
    }
    return doc;
}

DocumentText decodeDocument(const QByteArray &bytes)
{
    QString text;
    // Neither encoding yields more UTF-16 units than bytes, so this is enough; squeeze gives back
    // what multi-byte sequences and collapsed CRLFs saved.
    text.reserve(bytes.size());
    DocumentText doc = decodeDocument(bytes, [&text](QStringView slice) { text += slice; });
    text.squeeze();
    doc.text = std::move(text);
    return doc;
}

// "é€" gives 1 + 2 = 3 extra, i.e. 5 UTF-8 bytes for 2 characters.
qint64 utf8ExtraBytes(QStringView text)
{
    qint64 extra = 0;
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80)
            continue;
        if (c < 0x800) {
            extra += 1;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            extra += 2; // four bytes for two units
            ++i;
        } else if (!QChar::isSurrogate(c)) {
            extra += 2;
        }
        // A lone surrogate is written as one '?'.
    }
    return extra;
}

} // namespace qv
