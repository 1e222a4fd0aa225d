// The five ways an assistant's result goes into the document, driven by stub
// launchers over a plain text model and, for line breaks, over the editor.
#include "app/insertionrules.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"

#include <gtest/gtest.h>
#include <ostream>

namespace qv {
namespace {

// Text with a selection, counting a line break as one character like the editor.
class TextTarget : public InsertionTarget
{
public:
    TextTarget(QString text, int start, int length) : text(std::move(text)), start(start), length(length) {}
    int selectionStart() const override { return start; }
    int selectionLength() const override { return length; }
    QString selectedText() const override { return text.mid(start, length); }
    // Line breaks are folded from CRLF to LF before the text goes in, so a break counts as one
    // character, as it does in the editor. The length becomes the inserted size, which leaves the
    // new text selected until the rule moves the selection. For example, "<ul>\r\n</ul>" goes in
    // as 10 characters.
    void replaceSelection(const QString &inserted) override
    {
        QString plain = inserted;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(start, length, plain);
        length = plain.size();
    }
    void setSelection(int s, int l) override
    {
        start = s;
        length = l;
    }
    // Only records the request, so the PseudoClass rows can check that the rule asked for focus
    // and the other rows can check that it did not.
    void focus() override { focused = true; }

    QString text;
    int start;
    int length;
    bool focused = false;
};

// One row of the table: the rule, the starting text and selection, what the stub assistant
// returns, and the text, selection and focus expected afterwards.
struct RuleCase
{
    const char *label;
    InsertionRule rule;
    const char *text;
    int start, length;
    const char *result; // what the stub assistant returns; "" is cancel
    const char *expectedText;
    // A length of 0 means a bare caret at expectedStart.
    int expectedStart, expectedLength;
    bool expectFocus;
};

void PrintTo(const RuleCase &c, std::ostream *os) { *os << c.label; }

class InsertionRules : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(InsertionRules, LeaveTextAndSelectionAsTheRuleSays)
{
    const RuleCase &c = GetParam();
    TextTarget target(QString::fromUtf8(c.text), c.start, c.length);
    QString handed;
    int runs = 0;
    // The stub stands in for the assistant. It notes the text it was handed and how often it ran,
    // then returns the row's result.
    applyInsertionRule(c.rule, target, [&](const QString &selected) {
        handed = selected;
        ++runs;
        return QString::fromUtf8(c.result);
    });
    EXPECT_EQ(runs, 1);
    // The launcher gets the starting selection whatever the result is, including on cancel.
    EXPECT_EQ(handed, QString::fromUtf8(c.text).mid(c.start, c.length));
    EXPECT_EQ(target.text, QString::fromUtf8(c.expectedText));
    EXPECT_EQ(target.start, c.expectedStart);
    EXPECT_EQ(target.length, c.expectedLength);
    EXPECT_EQ(target.focused, c.expectFocus);
}

// Worked numbers: StepPast on "here" at 4 inserts "<a>here</a>" (11 characters), so the caret
// lands at 4 + 11 = 15. TagBeforeSelection on "word" at 2 becomes "<link />" (8), a break (1) and
// "word" (4), so the caret is at 2 + 13 = 15. When it is cancelled, it collapses to 2 + 4 = 6.
// PseudoClass at 2 with an 11-character result ends at 13.
INSTANTIATE_TEST_SUITE_P(
    Rules, InsertionRules,
    ::testing::Values(
        RuleCase{"StepPastReplacesSelection", InsertionRule::StepPast, "see here now", 4, 4, "<a>here</a>",
                 "see <a>here</a> now", 15, 0, false},
        RuleCase{"StepPastCancelCollapsesToSelectionEnd", InsertionRule::StepPast, "see here now", 4, 4, "",
                 "see here now", 8, 0, false},
        RuleCase{"StepPastAtCaret", InsertionRule::StepPast, "ab", 1, 0, "<hr>", "a<hr>b", 5, 0, false},
        RuleCase{"StepPastCountsCrlfOnce", InsertionRule::StepPast, "ab", 1, 0, "<ul>\r\n</ul>", "a<ul>\n</ul>b",
                 11, 0, false},
        RuleCase{"TagThenBreakThenFormerSelection", InsertionRule::TagBeforeSelection, "x word y", 2, 4,
                 "<link />", "x <link />\nword y", 15, 0, false},
        RuleCase{"TagWithNothingSelectedEndsWithBreak", InsertionRule::TagBeforeSelection, "ab", 1, 0,
                 "<script></script>", "a<script></script>\nb", 19, 0, false},
        RuleCase{"TagCancelCollapsesToSelectionEnd", InsertionRule::TagBeforeSelection, "x word y", 2, 4, "",
                 "x word y", 6, 0, false},
        RuleCase{"StyleKeepsCaretAtStart", InsertionRule::CaretAtStart, "p { }", 4, 1, "color: red;",
                 "p { color: red;", 4, 0, false},
        RuleCase{"StyleCancelLeavesSelection", InsertionRule::CaretAtStart, "p { }", 4, 1, "", "p { }", 4, 1, false},
        RuleCase{"ColourStaysSelected", InsertionRule::KeepSelected, "c: red", 3, 3, "#ff0000", "c: #ff0000", 3, 7,
                 false},
        RuleCase{"ColourCancelLeavesSelection", InsertionRule::KeepSelected, "c: red", 3, 3, "", "c: red", 3, 3,
                 false},
        RuleCase{"PseudoClassCaretAfterAndFocus", InsertionRule::PseudoClass, "a b", 2, 1, "a:hover { }",
                 "a a:hover { }", 13, 0, true},
        RuleCase{"PseudoClassCancelLeavesSelection", InsertionRule::PseudoClass, "a b", 2, 1, "", "a b", 2, 1,
                 false}),
    [](const auto &info) { return std::string(info.param.label); });

// insertKeepCaret leaves a bare caret at the start of what it put in. insertAtSelection keeps the
// insertion selected. "2\r\n2" is folded to 3 characters by the target, so the length is 3.
TEST(InsertionServices, KeepCaretAndKeepSelected)
{
    TextTarget keepCaret("one two", 4, 3);
    insertKeepCaret(keepCaret, "2");
    EXPECT_EQ(keepCaret.text, QStringLiteral("one 2"));
    EXPECT_EQ(keepCaret.start, 4);
    EXPECT_EQ(keepCaret.length, 0);

    TextTarget keepSelected("one two", 4, 3);
    insertAtSelection(keepSelected, "2\r\n2");
    EXPECT_EQ(keepSelected.text, QStringLiteral("one 2\n2"));
    EXPECT_EQ(keepSelected.start, 4);
    EXPECT_EQ(keepSelected.length, 3);
}

// In the editor the tag's CRLF becomes the document's own line break and the
// caret ends after the former selection.
TEST(InsertionRulesInEditor, TagBeforeSelectionInCrlfDocument)
{
    // The real editor with CRLF line breaks checks that the editor's target converts the tag's
    // break.
    TEasyEdit editor;
    editor.source()->setLineBreak(LineBreak::CRLF);
    editor.source()->setText(QStringLiteral("x word y"));
    editor.setSelection(2, 4);
    EditorInsertionTarget target(editor);
    applyInsertionRule(InsertionRule::TagBeforeSelection, target, [](const QString &) {
        return QStringLiteral("<link />");
    });
    // text() shows the break as LF, and the caret counts it once (2 + 8 + 1 + 4 = 15).
    // encodedText() below holds the CRLF.
    EXPECT_EQ(editor.text(), QStringLiteral("x <link />\nword y"));
    EXPECT_EQ(editor.selectionLength(), 0);
    EXPECT_EQ(editor.caretPosition(), 15);
    EXPECT_EQ(editor.source()->encodedText(), QByteArray("x <link />\r\nword y"));
}

TEST(InsertionRulesInEditor, StyleResultLeavesCaretAtStart)
{
    TEasyEdit editor;
    editor.source()->setText(QStringLiteral("p {  }"));
    // An empty selection at 4 sits between the two blanks. After "x: y;" goes in, the caret must
    // stay at 4 rather than move past the 5 inserted characters.
    editor.setSelection(4, 0);
    EditorInsertionTarget target(editor);
    applyInsertionRule(InsertionRule::CaretAtStart, target, [](const QString &) { return QStringLiteral("x: y;"); });
    EXPECT_EQ(editor.text(), QStringLiteral("p { x: y; }"));
    EXPECT_EQ(editor.caretPosition(), 4);
    EXPECT_FALSE(editor.hasSelection());
}

} // namespace
} // namespace qv
