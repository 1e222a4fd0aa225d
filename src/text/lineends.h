#pragma once
// How the lines of a document end in its file. The editor holds every line
// break as one "\n"; a file may end its lines in LF, CRLF or a lone CR (old
// Mac files), and three characters split lines in the editor as well (U+2029
// and the frame marks U+FDD0 and U+FDD1). A document keeps the style most of
// its lines use and, apart, the ends of the lines that differ, so that its
// file comes back byte for byte.
#include "platform/textcodec.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace qv {

enum class LineEnd : quint8 { LF, CRLF, CR, ParagraphSeparator, FrameStart, FrameEnd };
constexpr int LineEndKinds = 6;

LineEnd lineEndOf(LineBreak style);
// The characters that end a line so.
QStringView lineEndText(LineEnd end);
// The bytes of such an end in encoding.
QByteArray encodedLineEnd(LineEnd end, TextEncoding encoding);
int lineEndBytes(LineEnd end, TextEncoding encoding);

// A line that ends otherwise than the document's style says.
struct LineEndException
{
    int line; // counted from 0
    LineEnd end;
    bool operator==(const LineEndException &) const = default;
};

// A file's text as the editor holds it.
struct DocumentText
{
    QString text; // every line break as "\n"
    TextEncoding encoding = TextEncoding::Utf8;
    LineBreak lineBreak = LineBreak::LF; // how most lines end; new lines end so
    std::vector<LineEndException> exceptions = {}; // by line
    // A UTF-8 file that starts with a byte order mark: the mark is not in the
    // text (nothing can be typed before it) and saving writes it first.
    bool byteOrderMark = false;
};

// The UTF-8 byte order mark.
inline constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";
constexpr int Utf8ByteOrderMarkBytes = 3;

// Decodes a file's bytes: UTF-8 when they are valid UTF-8, else Windows-1252.
// The style is the end most lines have (the first one on a tie; LF when the
// file has no line break). A UTF-8 file's first byte order mark is noted,
// not decoded; a second one is a character of the text.
DocumentText decodeDocument(const QByteArray &bytes);
// The same, handing the text to take a slice at a time (from about
// DecodeSliceBytes of the file each, in order) instead of in the result's
// text, which stays empty: the whole text is never held as one string.
// stop, when given, is asked before each slice; once it says yes nothing more
// is decoded, and what was handed on is not the whole text.
constexpr qsizetype DecodeSliceBytes = 1 << 20;
DocumentText decodeDocument(const QByteArray &bytes, const std::function<void(QStringView)> &take,
                            const std::function<bool()> &stop = {});

// What the characters of text take in UTF-8 beyond one byte each.
qint64 utf8ExtraBytes(QStringView text);

} // namespace qv
