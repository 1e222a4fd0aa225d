// Editing on the text source without a view: places by line and column,
// replacing a range, block indent and unindent, the name of a new document.
#include "text/easyeditsource.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class SourceEditing : public ::testing::Test
{
protected:
    void SetUp() override { source.setText(QStringLiteral("ab\n\ncdef\n")); }
    TEasyEditSource source;
};

TEST_F(SourceEditing, PositionOfLineAndColumnAndBack)
{
    EXPECT_EQ(source.positionOf(0, 0), 0);
    EXPECT_EQ(source.positionOf(0, 2), 2); // the end of a line is a place
    EXPECT_EQ(source.positionOf(2, 1), 5);
    EXPECT_EQ(source.positionOf(3, 0), 9); // the empty last line
    EXPECT_FALSE(source.positionOf(0, 3).has_value());
    EXPECT_FALSE(source.positionOf(4, 0).has_value());
    EXPECT_FALSE(source.positionOf(-1, 0).has_value());
    EXPECT_FALSE(source.positionOf(0, -1).has_value());

    EXPECT_EQ(source.lineColumnOf(5), (TEasyEditSource::LineColumn{2, 1}));
    EXPECT_EQ(source.lineColumnOf(3), (TEasyEditSource::LineColumn{1, 0}));
    EXPECT_EQ(source.lineColumnOf(99), (TEasyEditSource::LineColumn{3, 0}));
    for (int position = 0; position <= source.textLength(); ++position) {
        const TEasyEditSource::LineColumn place = source.lineColumnOf(position);
        EXPECT_EQ(source.positionOf(place.line, place.column), position);
    }
}

TEST_F(SourceEditing, ReplaceRangeIsOneUndoStepAndTakesCrlfAsOneBreak)
{
    source.setModified(false);
    EXPECT_EQ(source.replaceRange(1, 3, QStringLiteral("X\r\nY")), 3);
    EXPECT_EQ(source.text(), QStringLiteral("aX\nYcdef\n"));
    EXPECT_TRUE(source.modified());
    source.undo();
    EXPECT_EQ(source.text(), QStringLiteral("ab\n\ncdef\n"));
    // Beyond the text it is clamped: an insertion at the end.
    source.replaceRange(100, 5, QStringLiteral("!"));
    EXPECT_EQ(source.text(), QStringLiteral("ab\n\ncdef\n!"));
}

TEST_F(SourceEditing, IndentSkipsEmptyLinesAndUnindentTakesBlanksOrOneTab)
{
    source.indentLines(0, 2, 2);
    EXPECT_EQ(source.text(), QStringLiteral("  ab\n\n  cdef\n"));
    source.undo();
    EXPECT_EQ(source.text(), QStringLiteral("ab\n\ncdef\n")) << "one undo step";

    source.setText(QStringLiteral("      six\n\tx\n y\nz"));
    source.unindentLines(0, 3, 4);
    EXPECT_EQ(source.text(), QStringLiteral("  six\nx\ny\nz"));
}

TEST(UntitledName, FirstFreeNumberComparedWithoutCase)
{
    EXPECT_EQ(TEasyEditSource::untitledName({}), QStringLiteral("Untitled"));
    EXPECT_EQ(TEasyEditSource::untitledName({"index.html", "UNTITLED"}), QStringLiteral("Untitled (1)"));
    EXPECT_EQ(TEasyEditSource::untitledName({"Untitled", "untitled (1)", "Untitled (3)"}), QStringLiteral("Untitled (2)"));
    TEasyEditSource source;
    source.setFileName(TEasyEditSource::untitledName({"Untitled"}));
    EXPECT_TRUE(source.isUntitled());
}

} // namespace
} // namespace qv
