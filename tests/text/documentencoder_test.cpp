// Encoding a document's text for its file: every line takes its own end, the
// characters their bytes, and a text handed over in runs (split anywhere,
// even inside a surrogate pair) gives the same bytes as in one piece.
#include "text/documentencoder.h"

#include <gtest/gtest.h>

using namespace qv;

// One case: the text, its encoding, the line-end style most lines take, the lines whose end
// differs (by line index), the expected file bytes, and whether finish should report the encoding
// lossless.
struct EncodeCase
{
    const char *name;
    QString text;
    TextEncoding encoding;
    LineBreak style;
    std::vector<LineEndException> exceptions;
    QByteArray bytes;
    bool lossless;
};

void PrintTo(const EncodeCase &c, std::ostream *os) { *os << c.name; }

class Encoding : public ::testing::TestWithParam<EncodeCase>
{
};

namespace {

// Feeds the text as two runs cut at split, then finishes; split 0 makes the first run empty, and
// split equal to the size makes the second run empty.
QByteArray encodeInRuns(const EncodeCase &c, qsizetype split, bool *lossless)
{
    DocumentEncoder encoder(c.encoding, c.style, c.exceptions);
    encoder.add(QStringView(c.text).first(split));
    encoder.add(QStringView(c.text).sliced(split));
    return encoder.finish(lossless);
}

} // namespace

TEST_P(Encoding, GivesTheFilesBytesHoweverTheTextIsSplit)
{
    const EncodeCase &c = GetParam();
    // Every cut from 0 to the text's size inclusive. In OneToFourBytes the emoji's units sit at 3
    // and 4, so split 4 leaves its high half at the end of the first run, and the bytes must still
    // be f0 9f 98 80.
    for (qsizetype split = 0; split <= c.text.size(); ++split) {
        // Starts as the opposite of the expected flag, so the check passes only if finish writes
        // it.
        bool lossless = !c.lossless;
        EXPECT_EQ(encodeInRuns(c, split, &lossless), c.bytes) << "split at " << split;
        EXPECT_EQ(lossless, c.lossless) << "split at " << split;
    }
}

// The same bytes the line-by-line encoding gave before: a lone surrogate is
// one '?', and so is a character Windows-1252 lacks.
INSTANTIATE_TEST_SUITE_P(Table, Encoding, ::testing::Values(
    EncodeCase{"Lf", "a\nb\n", TextEncoding::Utf8, LineBreak::LF, {}, "a\nb\n", true},
    EncodeCase{"CrlfWithOneLfLine", "a\nb\nc", TextEncoding::Utf8, LineBreak::CRLF, {{1, LineEnd::LF}},
               "a\r\nb\nc", true},
    EncodeCase{"EveryKindOfEnd", "1\n2\n3\n4\n5\n6", TextEncoding::Utf8, LineBreak::LF,
               {{0, LineEnd::CRLF}, {1, LineEnd::CR}, {2, LineEnd::ParagraphSeparator}, {3, LineEnd::FrameStart},
                {4, LineEnd::FrameEnd}},
               "1\r\n2\r3\xe2\x80\xa9" "4\xef\xb7\x90" "5\xef\xb7\x91" "6", true},
    EncodeCase{"OneToFourBytes", QString::fromUtf16(u"a\u00e9\u20ac\U0001F600"), TextEncoding::Utf8, LineBreak::LF, {},
               "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", true},
    EncodeCase{"LoneHighSurrogateAtTheEnd", QString::fromUtf16(u"a\xd800"), TextEncoding::Utf8, LineBreak::LF, {},
               "a?", false},
    EncodeCase{"LoneSurrogatesBeforeABreak", QString::fromUtf16(u"\xd800\n\xdc00"), TextEncoding::Utf8,
               LineBreak::CRLF, {}, "?\r\n?", false},
    EncodeCase{"Windows1252", QString::fromUtf16(u"\u00e9\u20ac\n\u0081"), TextEncoding::Windows1252, LineBreak::CRLF,
               {}, "\xe9\x80\r\n\x81", true},
    EncodeCase{"Windows1252LacksOmega", QString::fromUtf16(u"\u03a9x\n"), TextEncoding::Windows1252, LineBreak::LF, {},
               "?x\n", false},
    EncodeCase{"Windows1252SeparatorEnd", "a\nb", TextEncoding::Windows1252, LineBreak::LF,
               {{0, LineEnd::ParagraphSeparator}}, "a?b", true},
    EncodeCase{"Empty", "", TextEncoding::Utf8, LineBreak::CRLF, {}, "", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DocumentEncoder, LargeTextInOneRunMatchesTheOldEncoding)
{
    QString text;
    // 20000 lines, each with é and €, so every line has multi-byte characters and an LF that the
    // CRLF style turns into two bytes.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("<p>caf\u00e9 %1 \u20ac</p>\n").arg(i);
    const std::vector<LineEndException> none;
    DocumentEncoder encoder(TextEncoding::Utf8, LineBreak::CRLF, none);
    // The capacity comes from encodedSize first, the count a caller would reserve before one large
    // add.
    encoder.reserve(encodedSize(text, TextEncoding::Utf8, LineBreak::CRLF));
    encoder.add(text);
    EXPECT_EQ(encoder.finish(), encodeText(text, TextEncoding::Utf8, LineBreak::CRLF));
}
