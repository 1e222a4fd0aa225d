// What a view reads of a text source: lines by position, ranges of text,
// single characters, and each change reported with the lines it spans, so
// that a view and the colouring can follow edits line by line.
#include "text/easyeditsource.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace qv;

namespace {

struct EditCase
{
    const char *name;
    const char *before;
    int start;
    int length;
    const char *inserted;
    TextChange expected;
};

void PrintTo(const EditCase &c, std::ostream *os) { *os << c.name; }

class ReportedChange : public ::testing::TestWithParam<EditCase>
{
};

// Follows the reported changes line by line, as a view's per-line caches do.
QStringList followedLines(const QStringList &lines, const TextChange &change, const TEasyEditSource &src)
{
    // Lines before firstLine are kept, linesAdded + 1 lines are reread from the source, and old
    // lines after firstLine + linesRemoved are kept. For JoiningTwoLines, [ab, cd, ef] with
    // firstLine 0, linesRemoved 1 and linesAdded 0 becomes [abcd, ef].
    QStringList out = lines.mid(0, change.firstLine);
    for (int i = 0; i <= change.linesAdded; ++i)
        out << src.lineText(change.firstLine + i);
    out << lines.mid(change.firstLine + change.linesRemoved + 1);
    return out;
}

} // namespace

TEST_P(ReportedChange, NamesTheLinesItSpans)
{
    const EditCase &c = GetParam();
    TEasyEditSource src;
    src.setText(QString::fromUtf8(c.before));
    // Splitting on "\n" gives a trailing empty string after a final break, matching the source's
    // own line count.
    const QStringList before = src.text().split(QLatin1Char('\n'));
    QSignalSpy spy(&src, &TEasyEditSource::textEdited);
    src.replaceRange(c.start, c.length, QString::fromUtf8(c.inserted));
    // One replaceRange must produce exactly one textEdited.
    ASSERT_EQ(spy.count(), 1);
    const auto change = spy.at(0).at(0).value<TextChange>();
    EXPECT_EQ(change, c.expected);
    // The reported change alone must be enough to rebuild the new lines from the old ones.
    EXPECT_EQ(followedLines(before, change, src), src.text().split(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Table, ReportedChange, ::testing::Values(
    EditCase{"TypingInALine", "ab\ncd", 4, 0, "x", {4, 0, 1, 1, 0, 0}},
    EditCase{"SplittingALine", "ab\ncd", 1, 0, "\n", {1, 0, 1, 0, 0, 1}},
    EditCase{"JoiningTwoLines", "ab\ncd\nef", 2, 1, "", {2, 1, 0, 0, 1, 0}},
    EditCase{"ReplacingLinesByMore", "ab\ncd\nef", 1, 4, "1\n2\n3", {1, 4, 5, 0, 1, 2}},
    EditCase{"AtTheEnd", "ab\ncd", 5, 0, "\nz", {5, 0, 2, 1, 0, 1}},
    EditCase{"EverythingRemoved", "ab\ncd\n", 0, 6, "", {0, 6, 0, 0, 2, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

// Several edits that make one step: each reaches the view as one change
// that spans them all, whichever order they came in.
struct StepCase
{
    const char *name;
    std::function<void(TEasyEditSource &)> step;
    std::function<void(TEasyEditSource &)> before = {}; // edits made before the step
};

void PrintTo(const StepCase &c, std::ostream *os) { *os << c.name; }

class ReportedStep : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(ReportedStep, IsOneChangeThatTheLinesFollow)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{"zero\n one\n\n three\nfour\nfive"});
    if (GetParam().before)
        GetParam().before(src);
    const QStringList before = src.text().split(QLatin1Char('\n'));
    QSignalSpy spy(&src, &TEasyEditSource::textEdited);
    GetParam().step(src);
    ASSERT_EQ(spy.count(), 1);
    const auto change = spy.at(0).at(0).value<TextChange>();
    EXPECT_EQ(followedLines(before, change, src), src.text().split(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Table, ReportedStep, ::testing::Values(
    StepCase{"IndentingLines", [](TEasyEditSource &s) { s.indentLines(1, 4, 2); }},
    StepCase{"UnindentingLines", [](TEasyEditSource &s) { s.unindentLines(0, 5, 4); }},
    StepCase{"EditsFromTheEndBackwards", [](TEasyEditSource &s) {
        s.beginUpdate();
        s.replaceRange(s.textLength(), 0, "\nsix");
        s.replaceRange(12, 1, "\n\n");
        s.replaceRange(0, 6, "");
        s.endUpdate();
    }},
    StepCase{"NestedUpdates", [](TEasyEditSource &s) {
        // Only the outermost endUpdate ends the step, so the inner pair must not produce a change
        // of its own.
        s.beginUpdate();
        s.replaceRange(5, 0, "a\nb");
        s.beginUpdate();
        s.replaceRange(0, 3, "x");
        s.endUpdate();
        s.replaceRange(20, 4, "");
        s.endUpdate();
    }},
    StepCase{"UndoingSuchAStep", [](TEasyEditSource &s) { s.undo(); }, [](TEasyEditSource &s) {
        // The two-edit block becomes one undo step, and undoing it must also be reported as one
        // change.
        s.beginUpdate();
        s.replaceRange(20, 0, "\n\n");
        s.replaceRange(2, 8, "z");
        s.endUpdate();
    }},
    StepCase{"RedoingSuchAStep", [](TEasyEditSource &s) { s.redo(); }, [](TEasyEditSource &s) {
        // Indenting and undoing leaves exactly one redo step for the test to replay.
        s.indentLines(0, 5, 1);
        s.undo();
    }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SourceContract, ReadsLinesRangesAndCharacters)
{
    TEasyEditSource src;
    // The lines are "ab", "" and "céd", 7 characters in all.
    src.setText(QString::fromUtf8("ab\n\nc\u00e9d"));
    EXPECT_EQ(src.lineStart(0), 0);
    EXPECT_EQ(src.lineStart(1), 3);
    EXPECT_EQ(src.lineStart(2), 4);
    // Past the last line, lineStart gives 8, as if a break followed the final line.
    EXPECT_EQ(src.lineStart(3), src.textLength() + 1) << "past the last line";
    EXPECT_EQ(src.lineLength(0), 2);
    EXPECT_EQ(src.lineLength(1), 0);
    EXPECT_EQ(src.lineLength(2), 3);
    EXPECT_EQ(src.lineLength(7), 0);
    EXPECT_EQ(src.textRange(1, 4), QStringLiteral("b\n\nc"));
    EXPECT_EQ(src.textRange(5, 100), QString::fromUtf8("\u00e9d")) << "clamped to the text";
    // The range from -3 of length 4 ends at 1; only its start is clamped to 0, so just "a"
    // remains.
    EXPECT_EQ(src.textRange(-3, 4), QStringLiteral("a"));
    EXPECT_EQ(src.charAt(2), QLatin1Char('\n'));
    EXPECT_EQ(src.charAt(5), QChar(0xe9));
    EXPECT_TRUE(src.charAt(src.textLength()).isNull());
    EXPECT_TRUE(src.charAt(-1).isNull());
}

// Without a selection of the caller's, a step's is the range it replaced.
TEST(SourceContract, UndoAndRedoTellWhereTheCaretGoes)
{
    // Inserting ", big" at 5 gives "hello, big world", and then the "h" at 0 is removed.
    TEasyEditSource src;
    src.loadDecoded(DocumentText{"hello world"});
    src.replaceRange(5, 0, QStringLiteral(", big"));
    src.replaceRange(0, 1, QString());
    EXPECT_EQ(src.undo(), (TextSelection{0, 1})) << "the character put back, the caret after it";
    EXPECT_EQ(src.undo(), TextSelection::caretAt(5)) << "where the insertion was taken away";
    EXPECT_EQ(src.text(), QStringLiteral("hello world"));
    // Redoing the insertion of five characters at 5 leaves the caret at 10.
    EXPECT_EQ(src.redo(), TextSelection::caretAt(10)) << "after the insertion made again";
    src.redo();
    EXPECT_FALSE(src.redo().has_value()) << "nothing left to redo";
    EXPECT_FALSE(src.canRedo());
}

TEST(SourceContract, ALoadIsReportedAsTheLinesItReplaced)
{
    TEasyEditSource src;
    // The 20000 lines end in a break, so the loaded text has 20001 lines.
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    // An empty source has one line; every reported change adjusts the running count, which must
    // match lineCount at each signal, however the load reports it.
    int lines = 1;
    QObject::connect(&src, &TEasyEditSource::textEdited, [&](const TextChange &change) {
        lines += change.linesAdded - change.linesRemoved;
        EXPECT_EQ(lines, src.lineCount());
    });
    src.loadDecoded(DocumentText{text});
    EXPECT_EQ(lines, 20001);
    // Reloading "a\r\nb" must report the removal of the extra lines, leaving 2.
    src.loadEncoded("a\r\nb");
    EXPECT_EQ(lines, 2);
}
