// File bytes <-> editor text: encodings and line breaks.
#include "platform/textcodec.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Decodes with detection, then encodes with the detected encoding and line-break style. An output
// equal to the input shows that the decode-encode cycle lost nothing.
QByteArray roundTrip(const QByteArray &bytes)
{
    const DecodedText d = decodeText(bytes);
    return encodeText(d.text, d.encoding, d.lineBreak);
}

} // namespace

TEST(TextCodec, AllByteValuesInOneFileRoundTrip)
{
    // All 256 values in one file include stray high bytes, so the bytes cannot be valid UTF-8. The
    // only LF (10) is never paired with a CR, so the style is LF.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    const DecodedText d = decodeText(bytes);
    EXPECT_EQ(d.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(d.lineBreak, LineBreak::LF);
    // Gives one character per byte, even for bytes that Windows-1252 leaves undefined. Nothing is
    // dropped or merged.
    EXPECT_EQ(d.text.size(), 256);
    EXPECT_EQ(encodeText(d.text, d.encoding, d.lineBreak), bytes);
    EXPECT_TRUE(canEncode(d.text, TextEncoding::Windows1252));
    EXPECT_EQ(encodedSize(d.text, d.encoding, d.lineBreak), bytes.size());
}

TEST(TextCodec, EveryByteValueAloneRoundTrips)
{
    for (int i = 0; i < 256; ++i) {
        // A lone byte 13 is a lone CR, which stays text rather than becoming a break.
        const QByteArray one(1, char(i));
        EXPECT_EQ(roundTrip(one), one) << "byte " << i;
        // Between text and with CRLF breaks around it (a lone LF there would
        // make the breaks mixed, which are normalized).
        if (i == '\n')
            continue;
        // For byte 13 this gives "a\r\r\nb\r\n": a lone CR followed by a CRLF, which must come
        // back unchanged.
        const QByteArray framed = QByteArray("a\r\n") + one + QByteArray("b\r\n");
        EXPECT_EQ(roundTrip(framed), framed) << "byte " << i << " between CRLF lines";
    }
}

TEST(TextCodec, Windows1252Mapping)
{
    // Bytes 0x80 to 0x9F map to the characters shown, not to the same-numbered C1 controls.
    EXPECT_EQ(decodeWindows1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(decodeWindows1252("\x9f"), QString(QChar(0x0178)));
    // The five undefined bytes decode to the C1 control with the same value. That is what lets
    // them round-trip.
    EXPECT_EQ(decodeWindows1252("\x81\x8d\x8f\x90\x9d"),
              QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d"));
    EXPECT_EQ(decodeWindows1252("\xe9"), QString(QChar(0xE9)));
    // A character with no byte, such as U+2603, is written as '?'.
    EXPECT_EQ(encodeWindows1252(QString::fromUtf16(u"\u20ac\u00e9\u2603")), QByteArray("\x80\xe9?"));
    // canEncode returning false is how a caller learns that a save in this encoding would lose
    // characters.
    EXPECT_FALSE(canEncode(QString::fromUtf16(u"snow \u2603"), TextEncoding::Windows1252));
    EXPECT_TRUE(canEncode(QString::fromUtf16(u"snow \u2603"), TextEncoding::Utf8));
}

TEST(TextCodec, ValidUtf8IsReadAsUtf8)
{
    // Mixes two-, three- and four-byte UTF-8 sequences, including one that needs a surrogate pair
    // in QString.
    const QByteArray bytes = QString::fromUtf16(u"caf\u00e9 \u2603 \U0001F600\n").toUtf8();
    const DecodedText d = decodeText(bytes);
    EXPECT_EQ(d.encoding, TextEncoding::Utf8);
    EXPECT_EQ(d.text, QString::fromUtf16(u"caf\u00e9 \u2603 \U0001F600\n"));
    EXPECT_EQ(roundTrip(bytes), bytes);
    EXPECT_EQ(encodedSize(d.text, d.encoding, d.lineBreak), bytes.size());
}

TEST(TextCodec, InvalidUtf8FallsBackToWindows1252)
{
    // Overlong, surrogate, truncated and stray continuation bytes are not UTF-8.
    for (const QByteArray &bad : {QByteArray("\xc0\xaf"), QByteArray("\xed\xa0\x80"), QByteArray("ab\xe2\x82"),
                                  QByteArray("\x80x"), QByteArray("\xf4\x90\x80\x80")}) {
        const DecodedText d = decodeText(bad);
        EXPECT_EQ(d.encoding, TextEncoding::Windows1252) << bad.toHex().constData();
        // Even after the fallback, every byte must come back exactly.
        EXPECT_EQ(encodeText(d.text, d.encoding, d.lineBreak), bad);
    }
}

TEST(TextCodec, ByteOrderMarkStaysInTheText)
{
    const QByteArray bytes("\xef\xbb\xbfhello\r\n");
    const DecodedText d = decodeText(bytes);
    EXPECT_EQ(d.encoding, TextEncoding::Utf8);
    // The byte order mark decodes to U+FEFF as the first character. That is what makes re-encoding
    // write it back.
    EXPECT_EQ(d.text.at(0), QChar(0xFEFF));
    EXPECT_EQ(roundTrip(bytes), bytes);
}

TEST(TextCodec, LineBreakStyles)
{
    // mixed is true when the file has both CRLF and LF breaks. Style is the one most breaks use.
    struct Case { const char *bytes; LineBreak style; const char *text; bool mixed; };
    const Case cases[] = {
        {"a\r\nb\r\n", LineBreak::CRLF, "a\nb\n", false},
        {"a\nb\n", LineBreak::LF, "a\nb\n", false},
        {"a\r\nb", LineBreak::CRLF, "a\nb", false},          // no final break
        {"no break at all", LineBreak::LF, "no break at all", false},
        {"", LineBreak::LF, "", false},
        {"a\rb\r\n", LineBreak::CRLF, "a\rb\n", false},        // a lone CR is text
        {"a\r\nb\r\nc\n", LineBreak::CRLF, "a\nb\nc\n", true},  // most are CRLF
        {"a\nb\nc\r\n", LineBreak::LF, "a\nb\nc\n", true},
    };
    // In "a\r\nb\r\nc\n", two CRLF against one LF gives CRLF. In the last case, two LF against one
    // CRLF gives LF.
    for (const Case &c : cases) {
        const DecodedText d = decodeText(QByteArray(c.bytes));
        EXPECT_EQ(d.lineBreak, c.style) << c.bytes;
        EXPECT_EQ(d.text, QString::fromLatin1(c.text)) << c.bytes;
        EXPECT_EQ(d.mixedLineBreaks, c.mixed) << c.bytes;
        // Mixed files are not round-tripped. Encoding writes every break in the chosen style, so
        // the bytes change.
        if (!c.mixed) {
            EXPECT_EQ(roundTrip(QByteArray(c.bytes)), QByteArray(c.bytes)) << c.bytes;
        }
    }
}

TEST(TextCodec, EncodedSizeMatchesEncoding)
{
    // Includes empty text and a lone surrogate, so the size must agree even on text that cannot be
    // encoded cleanly.
    const QString texts[] = {
        QString(), QStringLiteral("plain\nlines\n"), QString::fromUtf16(u"\u00e9\u20ac\n\U0001F600x"),
        QString::fromUtf16(u"lone \xd800 surrogate"),
    };
    for (const QString &t : texts) {
        for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Windows1252}) {
            for (LineBreak lb : {LineBreak::LF, LineBreak::CRLF})
                EXPECT_EQ(encodedSize(t, e, lb), encodeText(t, e, lb).size()) << qPrintable(t);
        }
    }
}

TEST(TextCodec, NormalizeLineBreaks)
{
    EXPECT_EQ(normalizeLineBreaks(QStringLiteral("<p>\r\n  x\r\n</p>")), QStringLiteral("<p>\n  x\n</p>"));
    // Text already using LF is unchanged.
    EXPECT_EQ(normalizeLineBreaks(QStringLiteral("a\nb")), QStringLiteral("a\nb"));
    // A lone CR pasted in was kept inside its line and then written as a
    // break the editor never showed.
    EXPECT_EQ(normalizeLineBreaks(QStringLiteral("a\rb\r\r\nc")), QStringLiteral("a\nb\n\nc"));
}
