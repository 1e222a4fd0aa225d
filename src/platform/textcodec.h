#pragma once
// File bytes <-> editor text. Text is 8-bit in the system's code page; here
// that code page is UTF-8: a file that is valid UTF-8 is read as UTF-8, any
// other as Windows-1252 (every byte maps to one character and back). The text
// always uses "\n"; the file's line break style is remembered and written back,
// so a file read and written unchanged is byte-identical. decodeText keeps a
// lone CR in the text (the editor reads it as a line break of its own); a
// UTF-8 byte order mark stays as U+FEFF.
#include <QByteArray>
#include <QString>

namespace qv {

enum class TextEncoding { Utf8, Windows1252 };
// CR: the lone carriage return of old Mac files.
enum class LineBreak { LF, CRLF, CR };

struct DecodedText
{
    QString text;              // line breaks as "\n"
    TextEncoding encoding = TextEncoding::Utf8;
    LineBreak lineBreak = LineBreak::LF;
    // The file had both CRLF and lone LF breaks: the text holds "\n" for all
    // of them and writing it back uses lineBreak (the style most of them had),
    // so only such a file does not come back byte for byte.
    bool mixedLineBreaks = false;
};

DecodedText decodeText(const QByteArray &bytes);
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const QByteArray &bytes);
QByteArray encodeText(const QString &text, TextEncoding encoding, LineBreak lineBreak);
// Whether every character of text has a byte in the encoding.
bool canEncode(const QString &text, TextEncoding encoding);
// Byte count encodeText would produce, without building the bytes.
qint64 encodedSize(const QString &text, TextEncoding encoding, LineBreak lineBreak);
// Text generated with CRLF (assistants) or pasted from elsewhere turned into
// "\n" for the editor: CRLF and a lone CR (an old Mac page's break) alike,
// since the editor keeps no CR inside a line.
QString normalizeLineBreaks(const QString &text);

QString decodeWindows1252(const QByteArray &bytes);
QByteArray encodeWindows1252(const QString &text); // unmappable characters become '?'
// The byte for a character, or -1 when Windows-1252 has none.
int windows1252Byte(char16_t c);

} // namespace qv
