// Undo on the text source gives back exactly what the user had: one step per
// thing done (the caller says which), the text and the end of every line,
// the selection; the modified flag and the size a save writes agree with the
// bytes after any undo and redo; a byte order mark stays first; an edit the
// store cannot index is refused.
#include "text/easyeditsource.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <functional>
#include <limits>

using namespace qv;

namespace {

const UndoRecord Typing{UndoGrouping::ContinuesTyping};

void type(TEasyEditSource &src, int at, const QString &text)
{
    src.replaceRange(at, 0, text, {UndoGrouping::ContinuesTyping, TextSelection::caretAt(at)});
}
void backspace(TEasyEditSource &src, int caret)
{
    src.replaceRange(caret - 1, 1, {}, {UndoGrouping::ContinuesTyping, TextSelection::caretAt(caret)});
}
void del(TEasyEditSource &src, int caret)
{
    src.replaceRange(caret, 1, {}, {UndoGrouping::ContinuesTyping, TextSelection::caretAt(caret)});
}

// --- one undo takes back one thing done

struct StepCase
{
    const char *name;
    std::function<void(TEasyEditSource &)> script; // on "hello world"
    const char *afterOneUndo;
};

void PrintTo(const StepCase &c, std::ostream *os) { *os << c.name; }

class OneUndo : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(OneUndo, TakesBackWhatTheLastThingDoneChanged)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{QStringLiteral("hello world")});
    GetParam().script(src);
    src.undo();
    EXPECT_EQ(src.text(), QString::fromUtf8(GetParam().afterOneUndo));
    EXPECT_TRUE(src.invariantsHold());
}

INSTANTIATE_TEST_SUITE_P(Table, OneUndo, ::testing::Values(
    // Type "," at the end, paste " dear": the comma stays.
    StepCase{"PasteAfterTypingIsAStepOfItsOwn",
             [](TEasyEditSource &s) { type(s, 11, ","); s.replaceRange(12, 0, " dear"); }, "hello world,"},
    StepCase{"OneCharacterInsertedByACommandIsAStepOfItsOwn",
             [](TEasyEditSource &s) { type(s, 11, "!"); s.replaceRange(12, 0, ">"); }, "hello world!"},
    StepCase{"DeletingAOneCharacterSelectionIsAStepOfItsOwn",
             [](TEasyEditSource &s) {
                 type(s, 11, "s");
                 s.replaceRange(11, 1, {}, {UndoGrouping::OwnStep, TextSelection{11, 12}});
             },
             "hello worlds"},
    StepCase{"ReplaceAfterBackspacesIsAStepOfItsOwn",
             [](TEasyEditSource &s) { backspace(s, 11); s.replaceRange(9, 1, {}); }, "hello worl"},
    StepCase{"TypedCharactersAreOneStep",
             [](TEasyEditSource &s) { type(s, 5, ","); type(s, 6, " my"); type(s, 9, "!"); }, "hello world"},
    StepCase{"BackspacesAreOneStep",
             [](TEasyEditSource &s) { backspace(s, 11); backspace(s, 10); backspace(s, 9); }, "hello world"},
    StepCase{"DeletesAreOneStep", [](TEasyEditSource &s) { del(s, 0); del(s, 0); del(s, 0); }, "hello world"},
    StepCase{"AClosedRunStartsAStep",
             [](TEasyEditSource &s) { type(s, 11, "a"); s.closeTyping(); type(s, 12, "b"); }, "hello worlda"},
    StepCase{"IndentIsAStepOfItsOwn",
             [](TEasyEditSource &s) { type(s, 0, "x"); s.indentLines(0, 0, 2); }, "xhello world"},
    StepCase{"AnUpdateIsOneStep",
             [](TEasyEditSource &s) {
                 s.beginUpdate();
                 s.replaceRange(0, 5, "HELLO", Typing);
                 s.replaceRange(11, 0, "!", Typing);
                 s.endUpdate();
             },
             "hello world"}),
    [](const auto &info) { return std::string(info.param.name); });

// --- undo and redo give back the file's bytes

// A page as read, what is done to it, and the bytes a save writes then.
struct BytesCase
{
    const char *name;
    QByteArray file;
    std::function<void(TEasyEditSource &)> script;
    QByteArray saved;
    bool modified;
};

void PrintTo(const BytesCase &c, std::ostream *os) { *os << c.name; }

class SavedBytes : public ::testing::TestWithParam<BytesCase>
{
};

TEST_P(SavedBytes, AreWhatTheUserLeftAndTheFlagAndSizeAgree)
{
    TEasyEditSource src;
    src.loadEncoded(GetParam().file);
    GetParam().script(src);
    EXPECT_EQ(src.encodedText(), GetParam().saved);
    EXPECT_EQ(src.fileSize(), GetParam().saved.size());
    EXPECT_EQ(src.modified(), GetParam().modified);
    EXPECT_TRUE(src.invariantsHold());
}

// On "a\nb\nc\nd\ne\n": Backspace five times from the start of "d", then
// Delete twice, as one run of keys.
void backspacesThenDeletes(TEasyEditSource &src)
{
    for (int caret = 6; caret > 1; --caret)
        backspace(src, caret);
    del(src, 1);
    del(src, 1);
}

// One line ends in a lone CR, the others in CRLF.
const QByteArray LoneCrPage("a\rb\r\nc\r\n");
// One line ends in CRLF, the others in LF.
const QByteArray CrlfLinePage("a\nb\r\nc\nd\n");

INSTANTIATE_TEST_SUITE_P(Table, SavedBytes, ::testing::Values(
    // End on line 0, Delete, Ctrl+Z: the page is as read, unmodified.
    BytesCase{"DeletedLoneCrComesBackOnUndo", LoneCrPage, [](TEasyEditSource &s) { del(s, 1); s.undo(); },
              LoneCrPage, false},
    // ... and the next edit keeps the lone CR.
    BytesCase{"DeletedLoneCrStaysAfterTheNextEdit", LoneCrPage,
              [](TEasyEditSource &s) { del(s, 1); s.undo(); type(s, 0, "Z"); }, "Za\rb\r\nc\r\n", true},
    BytesCase{"BackspaceAtALineStartThenUndo", LoneCrPage, [](TEasyEditSource &s) { backspace(s, 2); s.undo(); },
              LoneCrPage, false},
    BytesCase{"SelectionAcrossBreaksThenUndo", LoneCrPage,
              [](TEasyEditSource &s) { s.replaceRange(0, 5, "X"); s.undo(); }, LoneCrPage, false},
    BytesCase{"CrlfLineInAnLfPageThenUndo", CrlfLinePage, [](TEasyEditSource &s) { del(s, 3); s.undo(); },
              CrlfLinePage, false},
    BytesCase{"UndoRedoUndo", LoneCrPage,
              [](TEasyEditSource &s) { del(s, 1); s.undo(); s.redo(); s.undo(); }, LoneCrPage, false},
    BytesCase{"RedoRemovesTheBreakAgain", LoneCrPage, [](TEasyEditSource &s) { del(s, 1); s.undo(); s.redo(); },
              "ab\r\nc\r\n", true},
    BytesCase{"BackspaceRunOverSeveralEndsThenUndo", QByteArray("a\rb\nc\r\nd\r\ne\r\n"),
              [](TEasyEditSource &s) {
                  for (int caret = 9; caret > 0; --caret)
                      backspace(s, caret);
                  s.undo();
              },
              QByteArray("a\rb\nc\r\nd\r\ne\r\n"), false},
    BytesCase{"DeleteRunOverSeveralEndsThenUndo", QByteArray("a\rb\nc\r\nd\r\ne\r\n"),
              [](TEasyEditSource &s) {
                  for (int i = 0; i < 9; ++i)
                      del(s, 0);
                  s.undo();
              },
              QByteArray("a\rb\nc\r\nd\r\ne\r\n"), false},
    // Backspace from the start of "d" back to "a", then Delete over "d" and
    // its break: one run, whose undo puts back every end it took.
    BytesCase{"BackspacesThenDeletesOverEnds", QByteArray("a\rb\nc\r\nd\re\r\n"),
              [](TEasyEditSource &s) { backspacesThenDeletes(s); }, QByteArray("ae\r\n"), true},
    BytesCase{"BackspacesThenDeletesOverEndsThenUndo", QByteArray("a\rb\nc\r\nd\re\r\n"),
              [](TEasyEditSource &s) {
                  backspacesThenDeletes(s);
                  s.undo();
              },
              QByteArray("a\rb\nc\r\nd\re\r\n"), false},
    BytesCase{"UndoAfterASaveInBetween", LoneCrPage,
              [](TEasyEditSource &s) { del(s, 1); s.setModified(false); s.undo(); }, LoneCrPage, true},
    BytesCase{"TypingAtTheStartGoesAfterTheByteOrderMark", QByteArray("\xEF\xBB\xBF<p>"),
              [](TEasyEditSource &s) { type(s, 0, "X"); }, QByteArray("\xEF\xBB\xBFX<p>"), true},
    BytesCase{"ReplacingTheWholeTextKeepsTheByteOrderMark", QByteArray("\xEF\xBB\xBF<p>\r\n"),
              [](TEasyEditSource &s) { s.setText("new\n"); }, QByteArray("\xEF\xBB\xBFnew\r\n"), true},
    BytesCase{"DeletingEverythingKeepsTheByteOrderMark", QByteArray("\xEF\xBB\xBF" "ab"),
              [](TEasyEditSource &s) { del(s, 0); del(s, 0); backspace(s, 0); }, QByteArray("\xEF\xBB\xBF"), true},
    BytesCase{"ASecondByteOrderMarkIsText", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"),
              [](TEasyEditSource &s) { del(s, 0); }, QByteArray("\xEF\xBB\xBFx"), true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SourceUndo, ByteOrderMarkIsNoCharacterOfTheText)
{
    TEasyEditSource src;
    src.loadEncoded(QByteArray("\xEF\xBB\xBFhi"));
    EXPECT_TRUE(src.hasByteOrderMark());
    EXPECT_EQ(src.text(), "hi");
    EXPECT_EQ(src.fileSize(), 5);
    src.loadEncoded(QByteArray("hi"));
    EXPECT_FALSE(src.hasByteOrderMark()) << "a file read anew says afresh";
}

// --- the selection undo and redo give a view

TEST(SourceUndo, UndoSelectsWhatTheStepReplacedAndRedoWhatItLeft)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{QStringLiteral("hello world")});
    // "world" selected from its end, replaced by a paste.
    src.replaceRange(6, 5, "there", {UndoGrouping::OwnStep, TextSelection{11, 6}});
    EXPECT_EQ(src.undo(), (TextSelection{11, 6}));
    EXPECT_EQ(src.redo(), TextSelection::caretAt(11));
    // A command that leaves its text selected.
    src.replaceRange(0, 0, "<b>", {UndoGrouping::OwnStep, TextSelection::caretAt(0), true});
    EXPECT_EQ(src.undo(), TextSelection::caretAt(0));
    EXPECT_EQ(src.redo(), (TextSelection{0, 3}));
    // Indent leaves the lines selected; undo selects what was.
    src.indentLines(0, 0, 2, TextSelection::caretAt(5));
    EXPECT_EQ(src.undo(), TextSelection::caretAt(5));
    const auto indented = src.redo();
    EXPECT_EQ(indented, (TextSelection{0, src.textLength()}));
    EXPECT_FALSE(src.redo().has_value());
}

// --- the longest text

TEST(SourceLimit, AnEditPastTheLongestTextIsRefusedWithAMessage)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{QStringLiteral("12345678\nab")});
    src.setMaxLength(12);
    QSignalSpy refused(&src, &TEasyEditSource::editRefused);

    EXPECT_EQ(src.replaceRange(0, 0, "xy"), -1);
    EXPECT_EQ(src.text(), "12345678\nab");
    EXPECT_FALSE(src.canUndo());
    EXPECT_FALSE(src.modified());
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.at(0).at(0).toString().contains("Nothing was changed"));

    src.indentLines(0, 1, 1); // two lines, two blanks
    EXPECT_EQ(src.text(), "12345678\nab");
    EXPECT_EQ(refused.size(), 2);

    EXPECT_EQ(src.replaceRange(0, 2, "xyz"), 3) << "up to the limit";
    EXPECT_EQ(src.textLength(), 12);
    EXPECT_EQ(refused.size(), 2);
}

TEST(SourceLimit, ALengthToTheEndOfTheTextDoesNotWrap)
{
    TEasyEditSource src;
    src.loadDecoded(DocumentText{QStringLiteral("abcdef")});
    EXPECT_EQ(src.replaceRange(3, std::numeric_limits<int>::max(), "X"), 1);
    EXPECT_EQ(src.text(), "abcX");
    EXPECT_EQ(src.textRange(2, std::numeric_limits<int>::max()), "cX");
}

} // namespace
