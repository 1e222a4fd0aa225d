// The text source without a view: text, undo grouping, modified flag,
// bookmarks that move with edits, and CRLF position translation.
#include "editor/easyeditsource.h"

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Edits through a QTextCursor on the source's QTextDocument, as a view would, so bookmarks and
// undo have to react to an ordinary document change.
void insertAt(TEasyEditSource &src, int position, const QString &text)
{
    QTextCursor cursor(src.document());
    cursor.setPosition(position);
    cursor.insertText(text);
}

} // namespace

TEST(EasyEditSource, KeepsCharactersThatPlainTextWouldReplace)
{
    TEasyEditSource src;
    // U+00A0 is a character that QTextDocument::toPlainText turns into a plain space, yet text()
    // must return the exact string that was set.
    const QString text = QString::fromUtf8("a\u00a0b\nc\u00e9\n");
    src.setText(text);
    EXPECT_EQ(src.text(), text);
    EXPECT_EQ(src.textLength(), text.size());
    // The trailing newline leaves an empty third line, so two breaks give three lines.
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
    src.setText("old");
    // setText counts as an edit, and loadDecoded has to clear that.
    EXPECT_TRUE(src.modified());
    src.loadDecoded(DocumentText{"new\ntext", TextEncoding::Windows1252, LineBreak::CRLF});
    EXPECT_FALSE(src.modified());
    EXPECT_FALSE(src.canUndo());
    EXPECT_EQ(src.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(src.lineBreak(), LineBreak::CRLF);
    // encodedText puts back the loaded CRLF breaks: "new\ntext" becomes "new\r\ntext".
    EXPECT_EQ(src.encodedText(), QByteArray("new\r\ntext"));
}

TEST(EasyEditSource, UpdateBlockUndoesAsOneStep)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{"abc"});
    // Both inserts between beginUpdate and endUpdate become one undo step; the second goes at
    // position 4 because the first shifted "abc" right by one.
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
    QTextCursor cursor(src.document());
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor); // "a\nb\n"
    cursor.removeSelectedText();
    EXPECT_EQ(src.bookmarkLine(9), 1);
}

TEST(EasyEditSource, ToggleSetsAndClears)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{"a\nb"});
    src.toggleBookmark(0, 1);
    EXPECT_TRUE(src.hasBookmark(0));
    // Toggling an index that is already set, but on another line, moves it to this line instead of
    // clearing it.
    src.toggleBookmark(0, 0);
    EXPECT_EQ(src.bookmarkLine(0), 0);
    // Toggling on the line it already holds clears it, and a cleared index reports line -1.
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
    // The match is on the start of the name: a path that merely contains "untitled" does not
    // count.
    src.setFileName("Untitled (2)");
    EXPECT_TRUE(src.isUntitled());
    src.setFileName("/home/u/untitled.html");
    EXPECT_FALSE(src.isUntitled());
}

// One table row: text with CRLF breaks, an offset into it, and the offset of the same place when
// each CRLF counts as one character.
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
    // For example, offset 5 in "<p>\r\n</p>" lies past one CRLF and maps to 4, and offset 2 in
    // "ab\r\ncd" lies before the CR and stays 2. Offset 9 in "a\r\n" is clamped to 2, the LF
    // length of the whole text.
    EXPECT_EQ(lfOffsetFromCrlf(QString::fromLatin1(GetParam().text), GetParam().crlfOffset), GetParam().lfOffset);
}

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
    // Keeps appending numbered lines until the text is at least three slices long, so the load
    // cannot finish in one slice; the é keeps non-ASCII characters in every slice.
    for (int i = 0; text.size() < 3 * TEasyEditSource::LoadSliceChars; ++i)
        text += QString("<p>line %1 caf\u00e9</p>\n").arg(i);
    return text;
}
} // namespace

TEST(EasyEditSourceLoading, LongTextArrivesInSlicesUnmodified)
{
    TEasyEditSource src;
    const QString text = longText();
    src.loadDecoded(DocumentText{text});
    // loadDecoded returns with only the first slice in place, and the rest arrives through the
    // event loop.
    EXPECT_TRUE(src.isLoading());
    EXPECT_LT(src.textLength(), text.size()) << "only the first slice is in";
    for (int i = 0; i < 100 && src.isLoading(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(src.isLoading());
    EXPECT_EQ(src.text(), text);
    // The loader's slices are not edits, so nothing is marked modified and there is nothing to
    // undo.
    EXPECT_FALSE(src.modified());
    EXPECT_FALSE(src.canUndo());
}

// Whatever answers questions about a loading text (the status panels on
// every change) must not pull the rest in: that re-entered the loader from
// its own change signals.
TEST(EasyEditSourceLoading, QuestionsWhileLoadingLeaveTheRestPending)
{
    TEasyEditSource src;
    const QString text = longText();
    src.loadDecoded(DocumentText{text, TextEncoding::Utf8, LineBreak::CRLF});
    // The expected bytes come from encodeText with the same encoding and line breaks, so fileSize
    // and encodedText are checked against the whole text while most of it is still pending.
    const QByteArray bytes = encodeText(text, TextEncoding::Utf8, LineBreak::CRLF);
    EXPECT_EQ(src.fileSize(), bytes.size());
    EXPECT_EQ(src.text(), text);
    EXPECT_EQ(src.encodedText(), bytes);
    EXPECT_FALSE(src.modified());
    EXPECT_TRUE(src.isLoading());
    // Pulls in the rest at once; the answers given before this must stay the same.
    src.finishLoading();
    EXPECT_EQ(src.fileSize(), bytes.size());
    EXPECT_EQ(src.encodedText(), bytes);
}

TEST(EasyEditSourceLoading, UndoWorksAfterTheLoad)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{longText()});
    // The load is finished first, so the cursor's insert is the only undoable step, and undoing it
    // returns to the unmodified loaded text.
    src.finishLoading();
    QTextCursor cursor(src.document());
    cursor.insertText("x");
    EXPECT_TRUE(src.canUndo());
    src.undo();
    EXPECT_FALSE(src.modified());
}
