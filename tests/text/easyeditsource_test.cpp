// The text source without a view: text, undo grouping, modified flag,
// bookmarks that move with edits, and CRLF position translation.
#include "text/easyeditsource.h"
#include "search/engine/searchlines.h"

#include <gtest/gtest.h>
#include <iterator>
#include <random>

using namespace qv;

namespace {

// A zero-length replaceRange is a pure insertion, so every test insert goes through the same path
// as a typed edit.
void insertAt(TEasyEditSource &src, int position, const QString &text)
{
    src.replaceRange(position, 0, text);
}

} // namespace

TEST(EasyEditSource, KeepsCharactersThatPlainTextWouldReplace)
{
    TEasyEditSource src;
    // The no-break space and the é must survive as they are, and the trailing newline makes a
    // third, empty line, which is why lineCount is 3.
    const QString text = QString::fromUtf8("a\u00a0b\nc\u00e9\n");
    src.setText(text);
    EXPECT_EQ(src.text(), text);
    EXPECT_EQ(src.textLength(), text.size());
    EXPECT_EQ(src.lineCount(), 3);
    EXPECT_EQ(src.lineText(1), QString::fromUtf8("c\u00e9"));
}

TEST(EasyEditSource, NewSourceIsUtf8WithLf)
{
    TEasyEditSource src;
    EXPECT_EQ(src.encoding(), TextEncoding::Utf8);
    EXPECT_EQ(src.lineBreak(), LineBreak::LF);
    EXPECT_FALSE(src.modified());
}

TEST(EasyEditSource, LoadingClearsUndoAndModified)
{
    TEasyEditSource src;
    // setText counts as an edit and sets the modified flag, unlike a load.
    src.setText("old");
    EXPECT_TRUE(src.modified());
    // With CRLF as the line break, encodedText writes each "\n" as "\r\n", so the 8 characters of
    // "new\ntext" become 9 bytes.
    src.loadDecoded(DocumentText{"new\ntext", TextEncoding::Windows1252, LineBreak::CRLF});
    EXPECT_FALSE(src.modified());
    EXPECT_FALSE(src.canUndo());
    EXPECT_EQ(src.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(src.lineBreak(), LineBreak::CRLF);
    EXPECT_EQ(src.encodedText(), QByteArray("new\r\ntext"));
}

TEST(EasyEditSource, UpdateBlockUndoesAsOneStep)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{"abc"});
    // After "1" goes in at 0 the text is "1abc", so position 4 is its end; the block makes both
    // inserts a single undo step that also restores the unmodified state.
    src.beginUpdate();
    insertAt(src, 0, "1");
    insertAt(src, 4, "2");
    src.endUpdate();
    EXPECT_EQ(src.text(), "1abc2");
    src.undo();
    EXPECT_EQ(src.text(), "abc");
    EXPECT_FALSE(src.modified());
    src.redo();
    EXPECT_EQ(src.text(), "1abc2");
}

TEST(EasyEditSource, BookmarkMovesWithLinesInsertedAbove)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{"zero\none\ntwo\n"});
    src.setBookmark(3, 2);
    insertAt(src, 0, "new\nlines\n");
    EXPECT_EQ(src.bookmarkLine(3), 4);
    EXPECT_EQ(src.lineText(src.bookmarkLine(3)), "two");
}

TEST(EasyEditSource, BookmarkStaysWithItsTextWhenLineIsInsertedAtItsStart)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{"zero\none\n"});
    src.setBookmark(1, 1);
    insertAt(src, 5, "inserted\n");
    EXPECT_EQ(src.lineText(src.bookmarkLine(1)), "one");
}

TEST(EasyEditSource, BookmarkMovesUpWhenLinesAboveAreDeleted)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{"a\nb\nc\nd"});
    src.setBookmark(9, 3);
    src.replaceRange(0, 4, {}); // "a\nb\n"
    EXPECT_EQ(src.bookmarkLine(9), 1);
}

TEST(EasyEditSource, ToggleSetsAndClears)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{"a\nb"});
    src.toggleBookmark(0, 1);
    EXPECT_TRUE(src.hasBookmark(0));
    src.toggleBookmark(0, 0);
    EXPECT_EQ(src.bookmarkLine(0), 0);
    src.toggleBookmark(0, 0);
    EXPECT_FALSE(src.hasBookmark(0));
    EXPECT_EQ(src.bookmarkLine(0), -1);
    EXPECT_FALSE(src.hasBookmark(10));
}

TEST(EasyEditSource, LoadingClearsBookmarks)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{"a\nb"});
    src.setBookmark(2, 1);
    src.loadDecoded(DocumentText{"c"});
    EXPECT_FALSE(src.hasBookmark(2));
}

TEST(EasyEditSource, UntitledIsByNamePrefix)
{
    TEasyEditSource src;
    // Only a name that starts with the prefix counts; a path that merely contains "untitled" does
    // not.
    src.setFileName("Untitled (2)");
    EXPECT_TRUE(src.isUntitled());
    src.setFileName("/home/u/untitled.html");
    EXPECT_FALSE(src.isUntitled());
}

// A text with CRLF breaks, an offset counted in it, and the offset expected once each "\r\n"
// counts as one character.
struct CrlfCase
{
    const char *name;
    const char *text;
    int crlfOffset;
    int lfOffset;
};

class CrlfOffset : public ::testing::TestWithParam<CrlfCase> {};

TEST_P(CrlfOffset, CountsEachBreakOnce)
{
    EXPECT_EQ(lfOffsetFromCrlf(QString::fromLatin1(GetParam().text), GetParam().crlfOffset), GetParam().lfOffset);
}

// In "<p>\r\n</p>" offset 5 lies past one break, so it becomes 4; in "ab\r\ncd" offset 2 sits
// before the "\r" and stays 2; in "a\r\n" offset 9 lies beyond the 3 characters and is clamped to
// the LF length, 2.
INSTANTIATE_TEST_SUITE_P(Table, CrlfOffset, ::testing::Values(
    CrlfCase{"NoBreak", "abc", 2, 2},
    CrlfCase{"AfterOneBreak", "<p>\r\n</p>", 5, 4},
    CrlfCase{"AtEndOfTwoLines", "a\r\nb\r\n", 6, 4},
    CrlfCase{"BeforeBreak", "ab\r\ncd", 2, 2},
    CrlfCase{"BeyondEndIsClamped", "a\r\n", 9, 2}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {
QString longText()
{
    QString text;
    // Lines are appended until the text reaches at least 100 * 1024 characters.
    for (int i = 0; text.size() < 100 * 1024; ++i)
        text += QString("<p>line %1 caf\u00e9</p>\n").arg(i);
    return text;
}
} // namespace

TEST(EasyEditSourceLoading, UndoWorksAfterTheLoad)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{longText()});
    insertAt(src, 0, "x");
    EXPECT_TRUE(src.canUndo());
    src.undo();
    // Undoing the only edit brings the text back to what was loaded, so the modified flag falls
    // back to false.
    EXPECT_FALSE(src.modified());
}

// The size a save would write is kept with every change rather than counted
// from the text; whatever the edits (line breaks of every kind, characters of
// one to four bytes, edit blocks, undo and redo, a load still going on), it
// is the number of bytes encodedText gives.
struct SizeScenario
{
    const char *name;
    QByteArray file;
    int repeat; // the file's bytes this many times
};

void PrintTo(const SizeScenario &c, std::ostream *os) { *os << c.name; }

class KeptSize : public ::testing::TestWithParam<SizeScenario>
{
};

TEST_P(KeptSize, IsWhatASaveWritesAfterEveryChange)
{
    TEasyEditSource src;
    // loadEncoded takes raw bytes, so right after the load the kept size is simply the byte count
    // of the repeated file.
    src.loadEncoded(GetParam().file.repeated(GetParam().repeat));
    ASSERT_EQ(src.fileSize(), GetParam().file.size() * GetParam().repeat);
    // The pieces take one, two, three and four bytes in UTF-8 (the last is a surrogate pair in
    // UTF-16), and include breaks, several lines and an empty string.
    const QString pieces[] = {"a", "\u00e9", "\u20ac", QString::fromUtf16(u"\U0001F600"), "\n", "x\ny",
                              "\u00e9\n\u20ac\n", ""};
    // A fixed seed makes the 600 steps the same on every run, so the step number in a failure
    // reproduces it.
    std::mt19937 random(20240611);
    // below(n) gives 0 to n - 1, and 0 when n is 0 or less, so an empty text never reaches a
    // modulo by zero.
    auto below = [&random](int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); };
    for (int step = 0; step < 600; ++step) {
        const int length = src.textLength();
        // at runs from 0 to length inclusive so that inserts at the very end are covered.
        const int at = below(length + 1);
        const int line = below(src.lineCount());
        // Of the ten outcomes, three insert and each other kind of edit gets one.
        switch (below(10)) {
        case 0: case 1: case 2:
            insertAt(src, at, pieces[below(std::size(pieces))]);
            break;
        case 3:
            // The removed length may reach past the end of the text.
            src.replaceRange(at, below(40), pieces[below(std::size(pieces))]);
            break;
        case 4:
            src.replaceRange(at, below(12), {});
            break;
        case 5:
            src.undo();
            break;
        case 6:
            src.redo();
            break;
        case 7:
            src.beginUpdate();
            // Each position is drawn after the previous insert, since that insert changed the
            // length.
            insertAt(src, below(src.textLength() + 1), "\u00e9\n");
            insertAt(src, below(src.textLength() + 1), "z");
            src.endUpdate();
            break;
        case 8:
            src.indentLines(line, line + below(3), 1 + below(3));
            break;
        default:
            src.unindentLines(line, line + below(3), 1 + below(3));
            break;
        }
        // The kept size is checked against the bytes actually encoded after every step, not only
        // at the end.
        ASSERT_EQ(src.fileSize(), src.encodedText().size()) << "after step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KeptSize, ::testing::Values(
    SizeScenario{"Utf8MixedLineEnds", "caf\xc3\xa9\r\nb\nc\rd\r\n\xe2\x82\xac x\r\n\xf0\x9f\x98\x80\r\n", 1},
    SizeScenario{"Windows1252", "caf\xe9\r\n\x80\rb\r\n", 1},
    SizeScenario{"Empty", "", 1},
    SizeScenario{"LargerThanADecodingSlice", "<p>caf\xc3\xa9</p>\r\n<b>x</b>\n<i>\xe2\x82\xac</i>\r\n", 30000}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EasyEditSource, SearchReadsItsLinesInEitherDirection)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{"zero\none\n\nthree"});
    // Reading forward and then backward checks that Line(i) gives the same text whatever order it
    // is asked in, including the empty third line and a last line without a break.
    const TSourceLines lines(src);
    ASSERT_EQ(lines.LineCount(), 4);
    const QStringList expected{"zero", "one", "", "three"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines.Line(i).toString(), expected[i]);
    for (int i = 3; i >= 0; --i)
        EXPECT_EQ(lines.Line(i).toString(), expected[i]);
}

// A read-only source (a page still coming in) takes no edit by any path,
// and a text loaded into it is still taken whole.
struct ReadOnlyEdit
{
    const char *name;
    void (*edit)(TEasyEditSource &src);
};

void PrintTo(const ReadOnlyEdit &c, std::ostream *os) { *os << c.name; }

class ReadOnlySource : public ::testing::TestWithParam<ReadOnlyEdit>
{
};

TEST_P(ReadOnlySource, RefusesTheEditAndChangesNothing)
{
    TEasyEditSource src;
    // An edit followed by an undo leaves a redo step, so the Redo case has something it could
    // apply; clearing the modified flag afterwards makes any accepted change show.
    src.setText(QStringLiteral("  one\n  two\n"));
    src.replaceRange(0, 0, QStringLiteral("x"));
    src.undo();
    src.setModified(false);
    int edits = 0;
    // Every accepted edit emits textEdited, so the count must stay 0.
    QObject::connect(&src, &TEasyEditSource::textEdited, [&edits] { ++edits; });
    src.setReadOnly(true);
    GetParam().edit(src);
    EXPECT_EQ(src.text(), QStringLiteral("  one\n  two\n"));
    EXPECT_FALSE(src.modified());
    EXPECT_EQ(edits, 0);

    DecodedDocument decoded;
    decoded.text.setText(u"loaded\n");
    // adoptDecoded replaces the text even while read-only and leaves the read-only flag set.
    src.adoptDecoded(decoded);
    EXPECT_EQ(src.text(), QStringLiteral("loaded\n"));
    EXPECT_TRUE(src.isReadOnly());
}

INSTANTIATE_TEST_SUITE_P(Table, ReadOnlySource, ::testing::Values(
    ReadOnlyEdit{"ReplaceRange", [](TEasyEditSource &s) { EXPECT_EQ(s.replaceRange(0, 2, QStringLiteral("typed")), -1); }},
    ReadOnlyEdit{"SetText", [](TEasyEditSource &s) { s.setText(QStringLiteral("other")); }},
    ReadOnlyEdit{"Indent", [](TEasyEditSource &s) { s.indentLines(0, 1, 2, std::nullopt); }},
    ReadOnlyEdit{"Unindent", [](TEasyEditSource &s) { s.unindentLines(0, 1, 2, std::nullopt); }},
    ReadOnlyEdit{"Undo", [](TEasyEditSource &s) { EXPECT_FALSE(s.undo()); }},
    ReadOnlyEdit{"Redo", [](TEasyEditSource &s) { EXPECT_FALSE(s.redo()); }}),
    [](const auto &info) { return std::string(info.param.name); });
