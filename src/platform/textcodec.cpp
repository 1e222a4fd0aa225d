/*
 * Converts file bytes to editor text and back. decodeText counts line break styles, picks UTF-8
 * when isValidUtf8 accepts the bytes and Windows-1252 otherwise, and turns CRLF into "\n".
 * encodeText reverses this with the remembered encoding and style. windows1252Byte and the
 * high-byte table serve both Windows-1252 directions, and canEncode and encodedSize answer
 * questions before anything is written.
 */
#include "platform/textcodec.h"

#include <cstring>

namespace qv {

namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// number, so every byte has a character and every file survives a round trip.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

int windows1252Byte(char16_t c)
{
    // Below 0x80 and in 0xA0..0xFF the byte equals the code point, so only 0x80..0x9F need a
    // linear search of the 32-entry table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return 0x80 + i;
    }
    // Callers turn -1 into '?' when encoding, or into a refusal in canEncode.
    return -1;
}

bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time: most of most files.
        if (n - i >= 8) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            // No byte in the word has its top bit set, so all eight are ASCII; memcpy avoids an
            // unaligned load.
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned min;
        unsigned cp;
        // The lead byte gives the number of continuation bytes, the smallest code point that
        // length may hold, and the lead's payload bits; a stray continuation byte or a lead of
        // 0xF8 and up is refused.
        if ((c & 0xE0) == 0xC0) { extra = 1; min = 0x80; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; min = 0x800; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; min = 0x10000; cp = c & 0x07; }
        else return false;
        // A lead whose continuations run past the end fails here: with n = 2, a 0xC3 at i = 1
        // needs index 2, which does not exist.
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            // Each continuation adds six payload bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms fall below min: C0 80 decodes to 0, under 0x80, and is refused.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString decodeWindows1252(const QByteArray &bytes)
{
    // Each byte is one character, so the string is sized to the byte count and filled in place.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray encodeWindows1252(const QString &text)
{
    // Each character is one byte, so the output has exactly text.size() bytes.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = windows1252Byte(text.at(i).unicode());
        d[i] = b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

DecodedText decodeText(const QByteArray &bytes)
{
    DecodedText result;
    // The style is the one most of the file's breaks use (the first one on a
    // tie); a lone CR is no break and stays in the text.
    qsizetype crlf = 0;
    qsizetype lf = 0;
    qsizetype firstCrlf = -1;
    qsizetype firstLf = -1;
    // Each LF is counted once: as CRLF when a CR comes before it, otherwise as a lone LF.
    for (qsizetype i = bytes.indexOf('\n'); i >= 0; i = bytes.indexOf('\n', i + 1)) {
        if (i > 0 && bytes.at(i - 1) == '\r') {
            if (firstCrlf < 0)
                firstCrlf = i;
            ++crlf;
        } else {
            if (firstLf < 0)
                firstLf = i;
            ++lf;
        }
    }
    // Two CRLF and two LF, with the first CRLF at 5 and the first LF at 20, choose CRLF. CR is
    // never chosen here, since lone CRs are not counted.
    if (crlf > lf || (crlf == lf && crlf > 0 && firstCrlf < firstLf))
        result.lineBreak = LineBreak::CRLF;
    result.mixedLineBreaks = crlf > 0 && lf > 0;

    if (isValidUtf8(bytes)) {
        result.encoding = TextEncoding::Utf8;
        result.text = QString::fromUtf8(bytes);
        // fromUtf8 drops a leading byte order mark; the text keeps it so that
        // the file comes back as it was.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            result.text.prepend(QChar(0xFEFF));
    } else {
        result.encoding = TextEncoding::Windows1252;
        result.text = decodeWindows1252(bytes);
    }
    // Both decodings keep CR and LF as single characters, so the pairs counted in the bytes are
    // exactly the pairs in the text; a lone CR is left alone.
    if (crlf > 0)
        result.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return result;
}

QByteArray encodeText(const QString &text, TextEncoding encoding, LineBreak lineBreak)
{
    QString withBreaks = text;
    // Each "\n" becomes the remembered break; a lone CR kept in the text is written back
    // unchanged.
    if (lineBreak == LineBreak::CRLF)
        withBreaks.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    else if (lineBreak == LineBreak::CR)
        withBreaks.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return encoding == TextEncoding::Utf8 ? withBreaks.toUtf8() : encodeWindows1252(withBreaks);
}

bool canEncode(const QString &text, TextEncoding encoding)
{
    // UTF-8 holds every code point, so only an unpaired surrogate makes text unencodable.
    if (encoding == TextEncoding::Utf8)
        return QStringView(text).isValidUtf16();
    for (const QChar c : text) {
        if (windows1252Byte(c.unicode()) < 0)
            return false;
    }
    return true;
}

qint64 encodedSize(const QString &text, TextEncoding encoding, LineBreak lineBreak)
{
    qint64 size = 0;
    const qsizetype n = text.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c == u'\n') {
            // The count must match what encodeText writes: "\n" costs two bytes under CRLF and one
            // under LF or CR.
            size += lineBreak == LineBreak::CRLF ? 2 : 1;
        } else if (encoding == TextEncoding::Windows1252) {
            // Windows-1252 writes one byte per character, an unmappable one included as '?'.
            size += 1;
        } else if (c < 0x80) {
            size += 1;
        } else if (c < 0x800) {
            size += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            // A surrogate pair is one code point above U+FFFF, which takes four UTF-8 bytes; the
            // low half is skipped so it is not counted again.
            size += 4;
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // A lone surrogate is written as one '?'.
            size += 1;
        } else {
            size += 3;
        }
    }
    return size;
}

QString normalizeLineBreaks(const QString &text)
{
    QString out = text;
    // CRLF must go first: replacing lone CRs first would turn each CRLF into two breaks.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

} // namespace qv
