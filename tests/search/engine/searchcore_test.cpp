// Find and replace over small documents, written as tables. A document is
// written with its caret "|" or its selection "[...]"; the expected document
// shows the hit as "{...}" (an empty hit as "{}").
#include "search/engine/searchcore.h"
#include "hangbound.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace qv;

namespace {

// A test document with its markers taken out: the plain text and the caret or selection that the
// markers stood for.
struct Marked
{
    QString Text;
    TSearchContext Context;
};

// Turns a character offset into a line and column. The line is the number of line feeds before the
// offset, and the column counts from just after the last of them. For ab\ncd at offset 4, one feed
// sits at 2, giving {1, 1}. With no feed, lastIndexOf gives -1 and the column is the offset
// itself.
TTextPoint pointAt(const QString &text, qsizetype offset)
{
    const QStringView before = QStringView(text).left(offset);
    const qsizetype lastBreak = before.lastIndexOf(u'\n');
    return {static_cast<int>(before.count(u'\n')), static_cast<int>(offset - lastBreak - 1)};
}

// "ab|c" or "a[bc]d" -> the text and where the caret or selection is.
Marked parseMarked(const char *marked)
{
    // Only the first | is looked at. Without one, both [ and ] must be present. The ] is searched
    // for after the [ has been removed, so both points refer to the clean text: a[bc]d gives the
    // selection {0,1} to {0,3}.
    QString text = QString::fromUtf8(marked);
    Marked m;
    const qsizetype caret = text.indexOf(u'|');
    if (caret >= 0) {
        text.remove(caret, 1);
        m.Context = TSearchContext::AtCaret(pointAt(text, caret));
    } else {
        const qsizetype open = text.indexOf(u'[');
        text.remove(open, 1);
        const qsizetype close = text.indexOf(u']');
        text.remove(close, 1);
        m.Context = TSearchContext::WithSelection(pointAt(text, open), pointAt(text, close));
    }
    m.Text = text;
    return m;
}

// Undoes pointAt by skipping p.Line line feeds and then adding the column.
qsizetype offsetOf(const QString &text, TTextPoint p)
{
    qsizetype at = 0;
    for (int line = 0; line < p.Line; ++line)
        at = text.indexOf(u'\n', at) + 1;
    return at + p.Column;
}

// The } goes in first so that start still points at the hit's first character. For abc xabc with
// the hit {0,5,3}, } lands at 8 and then { at 5, giving abc x{abc}.
std::string showHit(const QString &text, const TSearchHit &hit)
{
    QString shown = text;
    const qsizetype start = offsetOf(text, hit.Start());
    shown.insert(start + hit.Length, u'}');
    shown.insert(start, u'{');
    return shown.toStdString();
}

// Flags: c case sensitive, w whole words, r regular expression, b backward,
// s selected text, e entire scope, a replace all, p prompt on replace.
TSearchSettings settingsFor(const char *find, const char *flags, const char *replace = "")
{
    // Each option is on when its letter appears anywhere in flags. Order does not matter, and
    // other letters are ignored.
    TSearchSettings s;
    s.TextToFind = QString::fromUtf8(find);
    s.ReplaceWith = QString::fromUtf8(replace);
    const std::string f = flags;
    s.CaseSensitive = f.find('c') != std::string::npos;
    s.WholeWordsOnly = f.find('w') != std::string::npos;
    s.RegularExpr = f.find('r') != std::string::npos;
    s.Direction = f.find('b') != std::string::npos ? TSearchDirection::Backward : TSearchDirection::Forward;
    s.Scope = f.find('s') != std::string::npos ? TSearchScope::Selected : TSearchScope::Global;
    s.Origin = f.find('e') != std::string::npos ? TSearchOrigin::EntireScope : TSearchOrigin::FromCursor;
    s.ReplaceAll = f.find('a') != std::string::npos;
    s.PromptOnReplace = f.find('p') != std::string::npos;
    return s;
}

// One row of the FindText table.
struct FindCase
{
    const char *name;
    const char *document;
    const char *find;
    const char *flags;
    const char *expected; // the document with the hit; "" when nothing is found
};

// Shows the row's name, pattern, flags and document in gtest's messages.
void PrintTo(const FindCase &c, std::ostream *os)
{
    *os << c.name << ": find \"" << c.find << "\" [" << c.flags << "] in \"" << c.document << "\"";
}

class FindTable : public ::testing::TestWithParam<FindCase>
{
};

TEST_P(FindTable, FindsTheExpectedHit)
{
    const FindCase &c = GetParam();
    const Marked doc = parseMarked(c.document);
    const TStringLines lines(doc.Text);
    // FindText runs over the lines of the clean text, with the caret or selection taken from the
    // markers as its context.
    const TFindResult r = FindText(lines, settingsFor(c.find, c.flags), doc.Context);
    if (std::string(c.expected).empty()) {
        // When nothing should be found, the message still shows any hit that was reported, marked
        // in the document.
        EXPECT_EQ(r.Outcome, TSearchOutcome::NotFound) << showHit(doc.Text, r.Hit);
        return;
    }
    ASSERT_EQ(r.Outcome, TSearchOutcome::Found);
    EXPECT_EQ(showHit(doc.Text, r.Hit), c.expected);
}

// Rows to note: with a selection, a forward search starts after the selection's end, so a selected
// hit is passed over. Backward, a hit must end at or before the caret: abcd across the caret is
// not found. A regex ^ right at the caret is not taken again; the next line start is. The last row
// expects the matcher to read | as splitting the whole pattern, so 1e+ is found.
const FindCase kFindCases[] = {
    {"forward_from_caret", "|abc xabc abc", "abc", "", "{abc} xabc abc"},
    {"forward_hit_after_caret", "a|bc xabc", "abc", "", "abc x{abc}"},
    {"forward_after_selected_hit", "abc [abc] abc", "abc", "", "abc abc {abc}"},
    {"forward_to_a_later_line", "abc\n|def\nabc", "abc", "", "abc\ndef\n{abc}"},
    {"forward_nothing_after_caret", "abc ab|c", "abc", "", ""},
    {"not_found", "|abc", "xyz", "", ""},
    {"empty_text_finds_nothing", "|abc", "", "", ""},
    {"whole_words_skip_parts_of_words", "abc| xabc abcd abc", "abc", "w", "abc xabc abcd {abc}"},
    {"whole_words_underscore_is_a_word_letter", "|a_abc abc", "abc", "w", "a_abc {abc}"},
    {"whole_words_punctuation_bounds_words", "|xabc (abc)", "abc", "w", "xabc ({abc})"},
    // Words as the editor's word moves take them: a letter beyond the
    // Basic Multilingual Plane is one, a combining mark belongs to its letter.
    {"whole_words_astral_letter_is_a_word_letter", "|\xF0\x9D\x90\x80" "abc abc", "abc", "w",
     "\xF0\x9D\x90\x80" "abc {abc}"},
    {"whole_words_combining_mark_continues_the_word", "|cafe\xCC\x81 cafe", "cafe", "w", "cafe\xCC\x81 {cafe}"},
    {"whole_words_emoji_bounds_words", "|x\xF0\x9F\x98\x80" "abc", "abc", "w", "x\xF0\x9F\x98\x80" "{abc}"},
    {"without_case_capitals_match", "|ABC abc", "abc", "", "{ABC} abc"},
    {"with_case_capitals_do_not", "|ABC abc", "abc", "c", "ABC {abc}"},
    {"without_case_beyond_ascii", "|\xC3\x84" "BC \xC3\xA4" "bc", "\xC3\xA4" "bc", "", "{\xC3\x84" "BC} \xC3\xA4" "bc"},
    {"backward_from_caret", "abc abc ab|c", "abc", "b", "abc {abc} abc"},
    {"backward_before_selected_hit", "abc [abc] abc", "abc", "b", "{abc} abc abc"},
    {"backward_to_an_earlier_line", "abc\nd|ef", "abc", "b", "{abc}\ndef"},
    {"backward_hit_must_end_before_caret", "xx ab|cd", "abcd", "b", ""},
    {"backward_hit_may_end_at_caret", "xx abcd| abcd", "abcd", "b", "xx {abcd} abcd"},
    {"entire_scope_from_top", "abc ab|c", "abc", "e", "{abc} abc"},
    {"entire_scope_backward_from_end", "a|bc abc", "abc", "be", "abc {abc}"},
    {"selection_searched_from_its_start", "abc [x abc y] abc", "abc", "s", "abc x {abc} y abc"},
    {"selection_backward_from_its_end", "abc [abc abc] abc", "abc", "sb", "abc abc {abc} abc"},
    {"selection_too_short_for_the_hit", "[ab]c abc", "abc", "s", ""},
    {"regex_first_match", "|width: 10px; 200px", "[0-9]+px", "r", "width: {10px}; 200px"},
    {"regex_hit_has_its_own_length", "x|aaaa", "a+", "r", "x{aaaa}"},
    {"regex_without_case", "|0X1f", "0x[0-9A-F]+", "r", "{0X1f}"},
    {"regex_with_case", "|0X1f 0x1F", "0x[0-9A-F]+", "rc", "0X1f {0x1F}"},
    {"regex_whole_words", "|abcd abc", "abc", "rw", "abcd {abc}"},
    {"regex_line_start_moves_on_from_caret", "|ab\ncd", "^", "r", "ab\n{}cd"},
    {"regex_line_start_of_entire_scope_is_the_first", "ab|\ncd", "^", "re", "{}ab\ncd"},
    {"regex_line_end_from_line_start", "|ab\ncd", "$", "r", "ab{}\ncd"},
    {"regex_line_end_moves_on_from_line_end", "ab|\ncd", "$", "r", "ab\ncd{}"},
    {"regex_line_start_backward", "ab\nc|d", "^", "rb", "ab\n{}cd"},
    {"regex_line_start_backward_from_line_start", "ab\n|cd", "^", "rb", "{}ab\ncd"},
    {"regex_line_end_backward", "ab\ncd|", "$", "rb", "ab{}\ncd"},
    {"regex_alternation_as_the_matcher_reads_it", "|1e+5", "[1-9][0-9]*{\\.[0-9]+}|e{[\\+\\-]}|[0-9]+", "r",
     "{1e+}5"},
};

// Each row runs as its own instance named after its name field.
INSTANTIATE_TEST_SUITE_P(Search, FindTable, ::testing::ValuesIn(kFindCases),
                         [](const ::testing::TestParamInfo<FindCase> &info) { return std::string(info.param.name); });

// One row of the ReplaceText table: the document, the text to find, its replacement, the flags,
// the prompt's answers, the document expected afterwards, and the number of replacements expected.
struct ReplaceCase
{
    const char *name;
    const char *document;
    const char *find;
    const char *replace;
    const char *flags;
    const char *answers; // the prompt's answers in turn: y, n, c, A(ll)
    const char *expected;
    int replaced;
};

void PrintTo(const ReplaceCase &c, std::ostream *os)
{
    *os << c.name << ": \"" << c.find << "\" -> \"" << c.replace << "\" [" << c.flags << "] in \"" << c.document
        << "\"";
}

class ReplaceTable : public ::testing::TestWithParam<ReplaceCase>
{
};

TEST_P(ReplaceTable, ReplacesTheExpectedOccurrences)
{
    const ReplaceCase &c = GetParam();
    const Marked doc = parseMarked(c.document);
    const TStringLines lines(doc.Text);
    // A copy of the answers that the prompt uses up from the front, one per question.
    std::string answers = c.answers;
    std::vector<TSearchHit> asked;
    // Records each hit it is asked about. Once the answers run out, it fails the test and answers
    // Cancel, so a run that asks too often still ends.
    const TReplacePrompt prompt = [&](const TSearchHit &hit) {
        asked.push_back(hit);
        EXPECT_FALSE(answers.empty()) << "asked more often than answered";
        const char a = answers.empty() ? 'c' : answers.front();
        if (!answers.empty())
            answers.erase(0, 1);
        return a == 'y' ? TReplaceAnswer::Yes
               : a == 'n' ? TReplaceAnswer::No
               : a == 'A' ? TReplaceAnswer::All
                          : TReplaceAnswer::Cancel;
    };
    // The edits refer to the unchanged lines. applyTextEdits applies them to the document's text
    // to give the result compared with the row.
    const TReplaceResult r = ReplaceText(lines, settingsFor(c.find, c.flags, c.replace), doc.Context, prompt);
    EXPECT_EQ(applyTextEdits(doc.Text, r.Edits).toStdString(), c.expected);
    EXPECT_EQ(r.Replaced, c.replaced);
    // Every answer in the row must have been used.
    EXPECT_TRUE(answers.empty()) << "answers left: " << answers;
    // Every occurrence asked about lies in the text before the edits.
    for (const TSearchHit &hit : asked)
        EXPECT_EQ(QStringView(lines.Line(hit.Line)).mid(hit.Column, hit.Length).size(), hit.Length);
}

// Rows to note: replacing a with aa gives aaaa and counts 2, so text just put in is not searched
// again. In the backward prompted row, the first question is about the last a (No), the second
// about the middle one (Yes), and Cancel then stops, leaving a b a.
const ReplaceCase kReplaceCases[] = {
    {"replace_the_next_one", "|abc abc", "abc", "X", "", "", "X abc", 1},
    {"replace_nothing_more", "abc abc|", "abc", "X", "", "", "abc abc", 0},
    {"replace_all", "|abc abc\nabc", "abc", "X", "a", "", "X X\nX", 3},
    {"replace_all_from_the_caret", "abc |abc abc", "abc", "X", "a", "", "abc X X", 2},
    {"replace_all_of_the_entire_scope", "abc |abc", "abc", "X", "ae", "", "X X", 2},
    {"replace_all_backward_from_the_caret", "abc abc| abc", "abc", "X", "ab", "", "X X abc", 2},
    {"replace_all_in_the_selection", "abc [abc abc] abc", "abc", "X", "as", "", "abc X X abc", 2},
    {"replace_all_whole_words", "|abc abcd abc", "abc", "X", "aw", "", "X abcd X", 2},
    {"replace_all_with_itself_twice_ends", "|aa", "a", "aa", "a", "", "aaaa", 2},
    {"replace_all_by_nothing", "|a-b-c", "-", "", "a", "", "abc", 2},
    {"replace_all_regex_hits_of_their_own_length", "|x1 y22", "[0-9]+", "N", "ar", "", "xN yN", 2},
    {"replace_all_line_starts", "a\nb|\nc", "^", "> ", "are", "", "> a\n> b\n> c", 3},
    {"replace_all_line_ends", "|a\nb", "$", ";", "ar", "", "a;\nb;", 2},
    {"prompt_yes", "|a a", "a", "b", "p", "y", "b a", 1},
    {"prompt_no_replaces_nothing", "|a a", "a", "b", "p", "n", "a a", 0},
    {"prompt_cancel", "|a a", "a", "b", "p", "c", "a a", 0},
    {"prompt_all_goes_on_without_asking", "|a a a", "a", "b", "p", "A", "b b b", 3},
    {"replace_all_prompt_yes_no_yes", "|a a a", "a", "b", "ap", "yny", "b a b", 2},
    {"replace_all_prompt_cancel_keeps_what_was_done", "|a a a", "a", "b", "ap", "yc", "b a a", 1},
    {"replace_all_prompt_all_after_no", "|a a a", "a", "b", "ap", "nA", "a b b", 2},
    {"replace_all_backward_prompted", "a a a|", "a", "b", "apb", "nyc", "a b a", 1},
};

INSTANTIATE_TEST_SUITE_P(Search, ReplaceTable, ::testing::ValuesIn(kReplaceCases),
                         [](const ::testing::TestParamInfo<ReplaceCase> &info) { return std::string(info.param.name); });

// Reset is expected to restore every option to that of a new TSearchSettings, GotoLineNumber among
// them, while keeping TextToFind. The == compares the whole struct.
TEST(SearchSettings, ResetGivesTheStartingOptions)
{
    TSearchSettings s;
    s.Direction = TSearchDirection::Backward;
    s.Scope = TSearchScope::Selected;
    s.Origin = TSearchOrigin::EntireScope;
    s.CaseSensitive = s.WholeWordsOnly = s.RegularExpr = true;
    s.GotoLineNumber = 12;
    s.TextToFind = QStringLiteral("kept");
    s.Reset();
    TSearchSettings fresh;
    fresh.TextToFind = QStringLiteral("kept");
    EXPECT_EQ(s, fresh);
    EXPECT_EQ(fresh.Direction, TSearchDirection::Forward);
    EXPECT_EQ(fresh.Scope, TSearchScope::Global);
    EXPECT_EQ(fresh.Origin, TSearchOrigin::FromCursor);
    EXPECT_FALSE(fresh.CaseSensitive || fresh.WholeWordsOnly || fresh.RegularExpr || fresh.PromptOnReplace);
}

// Repeating a find walks through the hits and then reports nothing more;
// Search Again goes on from the caret although the first find took the
// entire scope.
TEST(FindText, RepeatedFindAdvancesAndFindNextIgnoresTheOrigin)
{
    const TStringLines lines(QStringLiteral("abc abc\nabc"));
    TSearchSettings s = settingsFor("abc", "e");
    TFindResult r = FindText(lines, s, TSearchContext::AtCaret({1, 3}));
    ASSERT_EQ(r.Outcome, TSearchOutcome::Found);
    EXPECT_EQ(r.Hit, (TSearchHit{0, 0, 3}));
    std::vector<TSearchHit> hits{r.Hit};
    for (;;) {
        // Each round passes the last hit as the selection to go on from. FindNext is expected to
        // ignore the EntireScope origin; otherwise it would start at the top again and never end.
        r = FindNext(lines, s, TSearchContext::WithSelection(r.Hit.Start(), r.Hit.End()));
        if (r.Outcome != TSearchOutcome::Found)
            break;
        hits.push_back(r.Hit);
    }
    EXPECT_EQ(r.Outcome, TSearchOutcome::NotFound);
    EXPECT_EQ(hits, (std::vector<TSearchHit>{{0, 0, 3}, {0, 4, 3}, {1, 0, 3}}));
}

// A search in a selection that a window repeats keeps the range the user
// selected, while the selection moves from hit to hit.
TEST(FindText, RepeatedSearchInTheSelectionStaysInsideIt)
{
    const TStringLines lines(QStringLiteral("abc abc abc abc"));
    const TSearchSettings s = settingsFor("abc", "s");
    // Columns 2 to 12 cover part of the first abc, the second and third whole, and nothing of the
    // last, so only the hits at 4 and 8 fit.
    TSearchContext context = TSearchContext::WithSelection({0, 2}, {0, 12});
    std::vector<int> columns;
    for (TFindResult r = FindText(lines, s, context); r.Outcome == TSearchOutcome::Found;
         r = FindText(lines, s, context)) {
        columns.push_back(r.Hit.Column);
        // On the first hit the user's original selection is kept as the scope. Every later round
        // only moves the selection to the latest hit, so the scope is not narrowed to that hit.
        if (!context.HasScopeRange) {
            context.ScopeRange = context.Selection;
            context.HasScopeRange = true;
        }
        context.Selection = {r.Hit.Start(), r.Hit.End()};
    }
    EXPECT_EQ(columns, (std::vector<int>{4, 8}));
}

TEST(FindText, InvalidPatternReportsTheMatchersMessage)
{
    const TStringLines lines(QStringLiteral("abc"));
    // Each malformed pattern is expected to give InvalidPattern, with a message that starts with
    // the pattern followed by " is invalid mask at (" and a position.
    for (const char *pattern : {"[a-", "**", "a!"}) {
        const TFindResult r = FindText(lines, settingsFor(pattern, "r"), TSearchContext::AtCaret({0, 0}));
        EXPECT_EQ(r.Outcome, TSearchOutcome::InvalidPattern) << pattern;
        EXPECT_TRUE(r.ErrorMessage.startsWith(QString::fromUtf8(pattern) + QStringLiteral(" is invalid mask at (")))
            << r.ErrorMessage.toStdString();
    }
    // Replace All reports a bad pattern the same way, with the exact message, and returns no
    // edits.
    const TReplaceResult rr = ReplaceText(lines, settingsFor("{a", "ra", "x"), TSearchContext::AtCaret({0, 0}));
    EXPECT_EQ(rr.Outcome, TSearchOutcome::InvalidPattern);
    EXPECT_EQ(rr.ErrorMessage, QStringLiteral("{a is invalid mask at (3)"));
    EXPECT_TRUE(rr.Edits.empty());
}

// The matcher's last guard makes a line too costly to search: the search
// says it gave up there and goes on with the next lines, it never reports
// "not found" for them nor hangs.
TEST(FindText, PathologicalPatternGivesUpAndGoesOn)
{
    const QString costly = QString(50, u'a') + u'b';
    const TStringLines lines(QStringLiteral("xy\n") + costly + u'\n' + costly);
    // With the step limit at 10000 and memoising off, each costly line is expected to go over the
    // guard. The result then counts the lines given up and names the first of them.
    const TSearchSettings s = settingsFor("a*a*a*a*a*a*aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "r");
    TSearchControl control;
    control.StepLimit = 10000;
    control.MemoMode = highlight::TEasyMemoMode::Never;
    const TFindResult r = FindText(lines, s, TSearchContext::AtCaret({0, 0}), control);
    EXPECT_EQ(r.Outcome, TSearchOutcome::GaveUp);
    EXPECT_EQ(r.GaveUpLines, 2);
    EXPECT_EQ(r.FirstGaveUpLine, 1);
    // The message names the pattern, the number of lines passed over, and the first of them.
    EXPECT_EQ(searchGaveUpMessage(s.TextToFind, r.GaveUpLines, r.FirstGaveUpLine),
              QStringLiteral("Search string 'a*a*a*a*a*a*aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab' not found. 2 lines, the first "
                             "line 1, were too costly to search for it and were passed over."));

    // With the matcher's own limits the same search finds the hit.
    const TFindResult found = FindText(lines, s, TSearchContext::AtCaret({0, 0}));
    ASSERT_EQ(found.Outcome, TSearchOutcome::Found);
    EXPECT_EQ(found.Hit, (TSearchHit{1, 0, 51}));
    EXPECT_EQ(found.GaveUpLines, 0);

    // Replace All, with no prompt and the tight control, also gives up and returns no edits.
    const TReplaceResult rr = ReplaceText(lines, settingsFor(s.TextToFind.toUtf8().constData(), "ra", "x"),
                                          TSearchContext::AtCaret({0, 0}), {}, control);
    EXPECT_EQ(rr.Outcome, TSearchOutcome::GaveUp);
    EXPECT_TRUE(rr.Edits.empty());
}

// Nested repetition over a long line that never holds the end of the
// pattern: the matcher's bounds give the exact answer without hanging.
TEST(FindText, NestedRepetitionOverLongLineEnds)
{
    const TStringLines lines(QString(100000, u'a') + u'\n' + QString(1000, u'a') + u'b');
    const TFindResult r = FindText(lines, settingsFor("{{a*}*}*b", "r"), TSearchContext::AtCaret({0, 0}));
    ASSERT_EQ(r.Outcome, TSearchOutcome::Found);
    EXPECT_EQ(r.Hit, (TSearchHit{1, 0, 1001}));
}

TEST(FindText, StopsWhenAsked)
{
    QString text;
    // 2000 lines with no match, so the search would run to the end unless stopped.
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("line without the pattern %1\n").arg(i);
    const TStringLines lines(text);
    int asked = 0;
    TSearchControl control;
    control.PollInterval = std::chrono::milliseconds(0);
    // With a poll interval of zero, the stop question is asked at each poll. It says yes on the
    // third call, and the count of exactly 3 shows it was not asked again after that.
    control.ShouldStop = [&] { return ++asked == 3; };
    const TFindResult r = FindText(lines, settingsFor("x[0-9]", "r"), TSearchContext::AtCaret({0, 0}), control);
    EXPECT_EQ(r.Outcome, TSearchOutcome::Stopped);
    EXPECT_EQ(asked, 3);
}

TEST(ReplaceText, SelectionAfterwardsLetsTheNextReplaceGoOn)
{
    // With the caret at column 1 in a a a, the next a forward is the one at column 2.
    const TStringLines lines(QStringLiteral("a a a"));
    // Yes: the caret after the replacement.
    TReplaceResult r = ReplaceText(lines, settingsFor("a", "p", "xyz"), TSearchContext::AtCaret({0, 1}),
                                   [](const TSearchHit &) { return TReplaceAnswer::Yes; });
    EXPECT_EQ(r.Edits, (std::vector<TTextEdit>{{0, 2, 1, QStringLiteral("xyz")}}));
    // The caret goes to the end of the replacement: 2 + 3 = 5.
    EXPECT_EQ(r.SelectionAfter, (TTextRange{{0, 5}, {0, 5}}));
    // No: the occurrence selected, so the next Replace passes it.
    r = ReplaceText(lines, settingsFor("a", "p", "xyz"), TSearchContext::AtCaret({0, 1}),
                    [](const TSearchHit &) { return TReplaceAnswer::No; });
    EXPECT_TRUE(r.Edits.empty());
    EXPECT_EQ(r.Outcome, TSearchOutcome::Found);
    EXPECT_EQ(r.Skipped, 1);
    // Answering No selects the hit at columns 2 to 3 and reports it as Found with one skipped. A
    // later search from that selection moves past it.
    EXPECT_EQ(r.SelectionAfter, (TTextRange{{0, 2}, {0, 3}}));
    // Backward: the caret before the replacement.
    r = ReplaceText(lines, settingsFor("a", "b", "xyz"), TSearchContext::AtCaret({0, 5}));
    // Backward from column 5, the hit is the a at 4, and the caret is left at its start.
    EXPECT_EQ(r.SelectionAfter, (TTextRange{{0, 4}, {0, 4}}));
    // Replace All: after the last one, in the text as it is afterwards.
    r = ReplaceText(lines, settingsFor("a", "ae", "xyz"), TSearchContext::AtCaret({0, 0}));
    // Three a's become xyz xyz xyz, 11 characters, and the caret is left at the end of the last
    // replacement.
    EXPECT_EQ(r.SelectionAfter, (TTextRange{{0, 11}, {0, 11}}));
    // Nothing more: reported, nothing changed.
    r = ReplaceText(lines, settingsFor("q", "", "xyz"), TSearchContext::AtCaret({0, 0}));
    EXPECT_EQ(r.Outcome, TSearchOutcome::NotFound);
}

TEST(TextEdits, PointsMoveWithEditsThatAddLines)
{
    const std::vector<TTextEdit> edits{{0, 1, 1, QStringLiteral("X\nYZ")}, {0, 4, 2, QStringLiteral("")},
                                       {2, 0, 0, QStringLiteral("Q")}};
    EXPECT_EQ(mapThroughEdits({0, 0}, edits), (TTextPoint{0, 0}));
    // {0,2}, just before c, follows the split to {1,2} after YZ. {0,6}, just before g, also loses
    // the two removed characters and lands at {1,4}.
    EXPECT_EQ(mapThroughEdits({0, 2}, edits), (TTextPoint{1, 2}));
    EXPECT_EQ(mapThroughEdits({0, 6}, edits), (TTextPoint{1, 4}));
    EXPECT_EQ(mapThroughEdits({1, 3}, edits), (TTextPoint{2, 3}));
    EXPECT_EQ(mapThroughEdits({2, 0}, edits), (TTextPoint{3, 1}));
    EXPECT_EQ(applyTextEdits(QStringLiteral("abcdefg\nline\nend"), edits),
              QStringLiteral("aX\nYZcdg\nline\nQend"));
}

// All the edits of a Replace All as one replacement of the text they span:
// the text around the span stays, the span's text is the edited one, edits
// on one line, on lines far apart and edits that add lines alike.
TEST(TextEdits, OneSpanTakesAllEdits)
{
    // The hits lie at {0,5}, {0,9}, {1,2} and {4,0}, so the span runs from {0,5} to the end of the
    // last hit at {4,3} and includes the lines between.
    const QString text = QStringLiteral("head abc abc\nx abc\n\nskip\nabc tail");
    const TStringLines lines(text);
    // The three replacements add a line, delete the hit, and hold the pattern twice.
    for (const char *with : {"Y\nZ", "", "abcabc"}) {
        const TReplaceResult r =
            ReplaceText(lines, settingsFor("abc", "ae", with), TSearchContext::AtCaret({0, 0}));
        ASSERT_EQ(r.Replaced, 4);
        const TSpanEdit span = mergeTextEdits(lines, r.Edits);
        EXPECT_EQ(span.Start, (TTextPoint{0, 5}));
        EXPECT_EQ(span.End, (TTextPoint{4, 3}));
        const qsizetype from = 5;
        const qsizetype to = text.indexOf(QStringLiteral(" tail"));
        QString merged = text;
        merged.replace(from, to - from, span.Text);
        EXPECT_EQ(merged, applyTextEdits(text, r.Edits)) << with;
    }
    // For a single edit, the span's text is just that edit's replacement.
    const std::vector<TTextEdit> one{{1, 2, 3, QStringLiteral("q")}};
    EXPECT_EQ(mergeTextEdits(lines, one).Text, QStringLiteral("q"));
}

// Thousands of occurrences, forward and backward: the list of edits grows
// many times over and the span's text is sized before it is filled; both
// still give what a plain replace of the text gives.
TEST(TextEdits, ManyEditsGiveThePlainReplace)
{
    QString text;
    // Each line holds cat twice, once as a word and once before its number, so 700 lines give 1400
    // hits.
    for (int line = 0; line < 700; ++line)
        text += QStringLiteral("the cat and the cat%1 sat\n").arg(line);
    const TStringLines lines(text);
    QString expected = text;
    expected.replace(QStringLiteral("cat"), QStringLiteral("dog\nx"));
    for (const char *flags : {"ae", "aeb"}) {
        const TReplaceResult r = ReplaceText(lines, settingsFor("cat", flags, "dog\nx"), TSearchContext::AtCaret({0, 0}));
        ASSERT_EQ(r.Replaced, 1400) << flags;
        EXPECT_EQ(applyTextEdits(text, r.Edits), expected) << flags;
        const TSpanEdit span = mergeTextEdits(lines, r.Edits);
        const qsizetype from = text.indexOf(QStringLiteral("cat"));
        const qsizetype to = text.lastIndexOf(QStringLiteral("cat")) + 3;
        EXPECT_EQ(QString(text).replace(from, to - from, span.Text), expected) << flags;
    }
}

TEST(SearchLines, StringLinesKeepEmptyLines)
{
    const TStringLines plain(QStringLiteral("a\n\nb\n"));
    ASSERT_EQ(plain.LineCount(), 4);
    EXPECT_EQ(plain.Line(2).toString(), QStringLiteral("b"));
    EXPECT_TRUE(plain.Line(3).isEmpty());
}

} // namespace

namespace {

// A pattern nested too deeply is refused as a pattern error, at once.
TEST(FindText, PatternNestedTooDeeplyIsRefused)
{
    const TStringLines lines(QStringLiteral("aaa"));
    // 100000 opening braces around an a, each closed by }*. The pattern is expected to be refused
    // with the limit of 1000 levels, at position 1001, before any search runs.
    const std::string pattern = std::string(100000, '{') + "a" + [] {
        std::string closes;
        for (int i = 0; i < 100000; ++i)
            closes += "}*";
        return closes;
    }();
    const TFindResult r = FindText(lines, settingsFor(pattern.c_str(), "r"), TSearchContext::AtCaret({0, 0}));
    EXPECT_EQ(r.Outcome, TSearchOutcome::InvalidPattern);
    EXPECT_EQ(r.ErrorMessage, QStringLiteral("The regular expression nests groups too deeply: more than 1000 "
                                             "levels at (1001)."));
}

// Cancel inside one long line: the matcher asks from inside the line, so a
// pattern that would run for ever on it stops when asked.
TEST(FindText, StopsInsideOneLongLine)
{
    // One line of 5000 a's with no b, so the pattern never matches, and only a stop from inside
    // the line can end the search.
    const TStringLines lines(QString(5000, u'a'));
    TSearchControl control;
    control.StepLimit = 0; // no guard: only the question can end it
    control.MemoMode = highlight::TEasyMemoMode::Never;
    control.PollInterval = std::chrono::milliseconds(1);
    int asked = 0;
    // The third question stops the search.
    control.ShouldStop = [&] { return ++asked >= 3; };
    const qv::testing::HangBound clock(1); // the one bounded check of this program
    const TFindResult r = FindText(lines, settingsFor("{{a*}*}*b", "r"), TSearchContext::AtCaret({0, 0}), control);
    EXPECT_EQ(r.Outcome, TSearchOutcome::Stopped);
    // No line counts as given up, which shows that the search ended because it was asked to stop,
    // not because of a guard.
    EXPECT_EQ(r.GaveUpLines, 0);
    EXPECT_TRUE(clock.didNotHang());
}

} // namespace
