// The highlighter adapter: end states per line, re-lexing that stops where
// an edit's effect ends, lazy colouring, and agreement with a lex from scratch.
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "editor/editorhighlighter.h"
#include "editor/linecheckpoints.h"
#include "editor/linethresholds.h"
#include "highlight/builtinscripts.h"
#include "highlight/easyparser.h"
#include "highlight/lexline.h"
#include "softassertcapture.h"
#include "text/textchange.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <ostream>
#include <thread>

using namespace qv;
using namespace qv::highlight;

namespace {

// Braces open and close a region that may span lines: token 1 inside, 0 outside.
class BraceParser : public TCustomEasyParser
{
public:
    int ParseString(int &state, std::string_view line, int &position) override
    {
        ++stepsTaken;
        const char c = line[position - 1];
        ++position;
        if (state == 0 && c == '{') {
            state = 1;
            return 1;
        }
        if (state == 1 && c == '}') {
            state = 0;
            return 1;
        }
        return state;
    }
    void GetFont(int token, TColor &color, TFontStyles &style) override
    {
        color = token == 1 ? clRed : clBlack;
        style = token == 1 ? (italic ? fsItalic : fsBold) : 0;
    }
    bool italic = false;
    int stepsTaken = 0;
    TColor GetColor(int) override { return clWindow; }
    TColor GetDefaultColor() override { return clWindow; }
    int GetStyleCount() override { return 2; }
    int GetStyleByName(std::string_view name) override { return name == "turl" ? 1 : -1; }
};

TEasyEditSource *newDocument(QObject *parent, const QString &text)
{
    auto *doc = new TEasyEditSource(parent);
    doc->setText(text);
    return doc;
}

QString lines(int count, const QString &line)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << line;
    return list.join('\n');
}

void insertAt(TEasyEditSource *doc, int line, int column, const QString &text)
{
    doc->replaceRange(doc->positionOf(line, column).value_or(0), 0, text);
}

bool isBoldAt(const EditorHighlighter &highlighter, int line, int column)
{
    for (const QTextLayout::FormatRange &r : highlighter.lineFormats(line)) {
        if (column >= r.start && column < r.start + r.length)
            return r.format.fontWeight() == QFont::Bold;
    }
    return false;
}

// Whether any range over the column is italic (an address range may lie over
// a token's).
bool isItalicAt(const EditorHighlighter &highlighter, int line, int column)
{
    bool italic = false;
    for (const QTextLayout::FormatRange &r : highlighter.lineFormats(line))
        italic |= r.start <= column && column < r.start + r.length && r.format.fontItalic();
    return italic;
}

// The formats of a line's columns from .. to - 1, cut to those columns.
QList<QTextLayout::FormatRange> formatsIn(const EditorHighlighter &highlighter, int line, int from, int to)
{
    QList<QTextLayout::FormatRange> cut;
    for (QTextLayout::FormatRange r : highlighter.lineFormats(line)) {
        const int start = qMax(from, r.start), end = qMin(to, r.start + r.length);
        if (start >= end)
            continue;
        r.start = start;
        r.length = end - start;
        cut.append(r);
    }
    return cut;
}

// One edit somewhere: one in removeOneIn removes up to removeAtMost
// characters, the others insert one of pieces.
void randomEdit(TEasyEditSource *doc, QRandomGenerator &random, const QStringList &pieces, int removeOneIn,
                int removeAtMost)
{
    const int position = random.bounded(doc->textLength() + 1);
    if (random.bounded(removeOneIn) == 0)
        doc->replaceRange(position, random.bounded(removeAtMost), QString());
    else
        doc->replaceRange(position, 0, pieces.at(random.bounded(pieces.size())));
}

// Lines get formats only when shown: shows lines as a view would before
// painting, asking again while the budget per paint leaves some uncoloured.
void showLines(EditorHighlighter &highlighter, int first, int count)
{
    for (int round = 0; round < 10000 && !highlighter.prepareVisible(first, count); ++round) {
    }
}

void showAll(EditorHighlighter &highlighter) { showLines(highlighter, 0, highlighter.source()->lineCount()); }

struct Fixture : ::testing::Test
{
    QObject owner;
    BraceParser parser;
    EditorHighlighter highlighter;
};

} // namespace

TEST_F(Fixture, ColoursRegionsThatSpanLines)
{
    TEasyEditSource *doc = newDocument(&owner, "a{b\nc\nd}e\nf");
    highlighter.setSource(doc);
    highlighter.setParser(&parser);
    highlighter.finish();
    ASSERT_TRUE(highlighter.isComplete());
    showAll(highlighter);
    EXPECT_FALSE(isBoldAt(highlighter, 0, 0));
    EXPECT_TRUE(isBoldAt(highlighter, 0, 2));
    EXPECT_TRUE(isBoldAt(highlighter, 1, 0));
    EXPECT_TRUE(isBoldAt(highlighter, 2, 1));
    EXPECT_FALSE(isBoldAt(highlighter, 2, 2));
    EXPECT_FALSE(isBoldAt(highlighter, 3, 0));
}

// A very long line (a minified page) is lexed whole for its end state, so
// that a region it opens anywhere, far past the columns in view too, reaches
// the next line; the columns shown are coloured from the place before them.
class LongLineRegion : public ::testing::TestWithParam<int>
{
};

TEST_P(LongLineRegion, ReachesTheNextLineAndColoursTheColumnsShown)
{
    const int length = 300000;
    const int open = GetParam() < 0 ? length + GetParam() : GetParam();
    QString longLine = QString(length, QLatin1Char('x'));
    longLine[open] = QLatin1Char('{');
    QObject owner;
    BraceParser parser;
    EditorHighlighter highlighter;
    TEasyEditSource *doc = newDocument(&owner, longLine + "\nc}d");
    highlighter.setSource(doc);
    highlighter.setParser(&parser);
    highlighter.finish();
    ASSERT_TRUE(highlighter.isComplete());
    EXPECT_EQ(highlighter.endState(0), 1);
    highlighter.setColumnWindow(0, qMax(0, open - 500), qMin(length, open + 500));
    showLines(highlighter, 0, 2);
    EXPECT_FALSE(isBoldAt(highlighter, 0, open - 1));
    EXPECT_TRUE(isBoldAt(highlighter, 0, open));
    EXPECT_TRUE(isBoldAt(highlighter, 0, qMin(length - 1, open + 200)));
    EXPECT_TRUE(isBoldAt(highlighter, 1, 0));
    EXPECT_FALSE(isBoldAt(highlighter, 1, 2));
}

INSTANTIATE_TEST_SUITE_P(Highlighter, LongLineRegion, ::testing::Values(100, 70000, 140000, -10),
                         [](const auto &info) {
                             return info.param < 0 ? std::string("NearTheEnd") : "AtColumn" + std::to_string(info.param);
                         });

// Counts the parser's steps, to see how much of a long line an edit lexes.
struct CountingParser : BraceParser
{
    int ParseString(int &state, std::string_view line, int &position) override
    {
        ++steps;
        return BraceParser::ParseString(state, line, position);
    }
    qint64 steps = 0;
};

TEST(HighlighterLongLine, AnEditLexesOnlyNearItself)
{
    QObject owner;
    CountingParser parser;
    EditorHighlighter highlighter;
    QString longLine;
    while (longLine.size() < 400000)
        longLine += QStringLiteral("ab{cd}ef");
    TEasyEditSource *doc = newDocument(&owner, longLine + "\nnext");
    highlighter.setSource(doc);
    highlighter.setParser(&parser);
    highlighter.finish();
    const qint64 whole = parser.steps;
    ASSERT_GE(whole, 400000);
    for (const int column : {200003, 5, 399990}) {
        parser.steps = 0;
        insertAt(doc, 0, column, "x");
        highlighter.finish();
        EXPECT_LE(parser.steps, 3 * CheckpointSpacing) << "an edit at column " << column;
        EXPECT_EQ(highlighter.endState(0), 0);
    }
    // A region opened where no brace follows runs to the line's end and on.
    const int tail = doc->lineLength(0) - 300000;
    doc->replaceRange(300000, tail, "{" + QString(tail, QLatin1Char('x')));
    highlighter.finish();
    EXPECT_EQ(highlighter.endState(0), 1);
    showLines(highlighter, 1, 1);
    EXPECT_TRUE(isBoldAt(highlighter, 1, 0));
}

// Edits in long lines, with lines split and joined, keep every end state and
// the colours of the columns shown as a lex from scratch gives them.
TEST(HighlighterLongLine, RandomEditsAgreeWithALexFromScratch)
{
    QObject owner;
    BraceParser parser;
    EditorHighlighter highlighter;
    QString text;
    for (int i = 0; i < 3; ++i) {
        QString longLine;
        while (longLine.size() < 150000)
            longLine += i == 1 ? QStringLiteral("abcdefgh") : QStringLiteral("ab{cd}ef");
        text += longLine + "\nshort }\n";
    }
    TEasyEditSource *doc = newDocument(&owner, text);
    highlighter.setSource(doc);
    highlighter.setParser(&parser);
    highlighter.finish();
    QRandomGenerator random(7);
    const QStringList pieces = {"{", "}", "x", "}}", "{\n", "\n"};
    for (int round = 0; round < 120; ++round) {
        randomEdit(doc, random, pieces, 4, 40);
        if (round % 3 == 0)
            highlighter.finish();
    }
    highlighter.finish();

    TEasyEditSource *fresh = newDocument(&owner, doc->text());
    EditorHighlighter reference;
    reference.setSource(fresh);
    reference.setParser(&parser);
    reference.finish();
    ASSERT_EQ(doc->lineCount(), fresh->lineCount());
    for (int line = 0; line < doc->lineCount(); ++line) {
        ASSERT_EQ(highlighter.endState(line), reference.endState(line)) << "line " << line;
        const int length = doc->lineLength(line);
        for (const int from : {0, length / 2, qMax(0, length - 3000)}) {
            highlighter.setColumnWindow(line, from, qMin(length, from + 3000));
            reference.setColumnWindow(line, from, qMin(length, from + 3000));
            showLines(highlighter, line, 1);
            showLines(reference, line, 1);
            const int to = qMin(length, from + 3000);
            ASSERT_EQ(formatsIn(highlighter, line, from, to), formatsIn(reference, line, from, to))
                << "line " << line << " from " << from;
        }
    }
}

TEST_F(Fixture, EditThatKeepsTheEndStateRelexesOneLine)
{
    TEasyEditSource *doc = newDocument(&owner, lines(1000, "text"));
    highlighter.setSource(doc);
    highlighter.setParser(&parser);
    highlighter.finish();
    const qint64 before = highlighter.linesLexed();
    insertAt(doc, 500, 2, "x");
    highlighter.finish();
    // The edited line, and the next one, whose unchanged end state ends the work.
    EXPECT_EQ(highlighter.linesLexed() - before, 2);
}

TEST_F(Fixture, EditThatChangesTheEndStateRelexesUntilStatesAgree)
{
    TEasyEditSource *doc = newDocument(&owner, lines(100, "text") + "\n}\n" + lines(100, "more"));
    highlighter.setSource(doc);
    highlighter.setParser(&parser);
    highlighter.finish();
    qint64 before = highlighter.linesLexed();
    insertAt(doc, 50, 0, "{");
    highlighter.finish();
    // Lines 50..99 change state; the "}" line (100) closes the region and
    // ends as before, so lexing stops there.
    EXPECT_EQ(highlighter.linesLexed() - before, 51);
    showAll(highlighter);
    EXPECT_TRUE(isBoldAt(highlighter, 100, 0));
    EXPECT_TRUE(isBoldAt(highlighter, 99, 0));
    EXPECT_FALSE(isBoldAt(highlighter, 150, 0));
}

TEST_F(Fixture, OnlyVisibleLinesAreColouredBeforeThePaint)
{
    TEasyEditSource *doc = newDocument(&owner, lines(20000, "a{b}c"));
    highlighter.setSource(doc);
    highlighter.setParser(&parser);
    showLines(highlighter, 0, 40);
    EXPECT_LE(highlighter.linesLexed(), 40);
    EXPECT_TRUE(isBoldAt(highlighter, 39, 1));
    EXPECT_FALSE(highlighter.isComplete());

    QElapsedTimer clock;
    clock.start();
    while (!highlighter.isComplete() && clock.elapsed() < 20000)
        QApplication::processEvents();
    EXPECT_TRUE(highlighter.isComplete()) << "the zero-timer slices finish the rest";
    // Every end state is known, but lines never shown carry no formats.
    EXPECT_TRUE(isBoldAt(highlighter, 39, 1));
    EXPECT_TRUE(highlighter.lineFormats(doc->lineCount() - 1).isEmpty());
    EXPECT_EQ(highlighter.endState(doc->lineCount() - 1), 0);
    const qint64 before = highlighter.linesLexed();
    showLines(highlighter, doc->lineCount() - 40, 40);
    EXPECT_LE(highlighter.linesLexed() - before, 40) << "showing known lines only formats them";
    EXPECT_TRUE(isBoldAt(highlighter, doc->lineCount() - 1, 1));
    EXPECT_TRUE(isBoldAt(highlighter, doc->lineCount() - 40, 1));
    EXPECT_TRUE(highlighter.lineFormats(doc->lineCount() - 41).isEmpty());
}

TEST_F(Fixture, ShownLinesChangedByAnEditAboveGetNewFormatsWithoutBeingShownAgain)
{
    TEasyEditSource *doc = newDocument(&owner, lines(1000, "ab"));
    highlighter.setSource(doc);
    highlighter.setParser(&parser);
    highlighter.finish();
    showLines(highlighter, 500, 20);
    ASSERT_FALSE(isBoldAt(highlighter, 510, 0));
    // Another view edits far above: the lines shown here are lexed again in
    // the background and must not keep their old colours.
    insertAt(doc, 10, 0, "{");
    highlighter.finish();
    EXPECT_TRUE(isBoldAt(highlighter, 510, 0));
    EXPECT_TRUE(highlighter.lineFormats(300).isEmpty());
}

TEST_F(Fixture, RandomEditsAgreeWithALexFromScratch)
{
    TEasyEditSource *doc = newDocument(&owner, lines(300, "ab{cd}ef"));
    highlighter.setSource(doc);
    highlighter.setParser(&parser);
    highlighter.finish();
    QRandomGenerator random(42);
    const QStringList pieces = {"{", "}", "x", "\n", "{\n", "}\n", "\n\n"};
    for (int round = 0; round < 200; ++round) {
        randomEdit(doc, random, pieces, 3, 12);
        if (round % 7 == 0)
            showLines(highlighter, random.bounded(doc->lineCount()), 20);
        if (round % 5 == 0)
            highlighter.finish();
        if (round % 11 == 0)
            showAll(highlighter);
    }
    highlighter.finish();
    showAll(highlighter);

    TEasyEditSource *fresh = newDocument(&owner, doc->text());
    EditorHighlighter reference;
    reference.setSource(fresh);
    reference.setParser(&parser);
    reference.finish();
    showAll(reference);
    ASSERT_EQ(doc->lineCount(), fresh->lineCount());
    for (int line = 0; line < doc->lineCount(); ++line) {
        ASSERT_EQ(highlighter.endState(line), reference.endState(line))
            << "line " << line << " of " << doc->lineCount() << " text " << doc->lineText(line).toStdString();
        ASSERT_EQ(highlighter.lineFormats(line), reference.lineFormats(line)) << "line " << line;
    }
}

// Lines that take long to lex (a sleeping parser) cannot hold up a paint:
// the lines to be shown are coloured within a budget per event, and the
// zero-timer slices colour the rest of them, the lines before them first.
TEST(HighlighterBudget, SlowLinesAreColouredOverSeveralEvents)
{
    struct SlowParser : BraceParser
    {
        int ParseString(int &state, std::string_view line, int &position) override
        {
            if (position == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return BraceParser::ParseString(state, line, position);
        }
    } parser;
    QObject owner;
    TEasyEditSource *doc = newDocument(&owner, lines(12, "{slow}") + "\n{a\nb}c");
    EditorHighlighter highlighter;
    highlighter.setSource(doc);
    highlighter.setParser(&parser);

    EXPECT_FALSE(highlighter.prepareVisible(10, 4)) << "12 lines of 10 ms before the last shown";
    EXPECT_GE(highlighter.linesLexed(), 1);
    EXPECT_LT(highlighter.linesLexed(), 12);
    EXPECT_TRUE(highlighter.lineFormats(13).isEmpty());

    QElapsedTimer clock;
    clock.start();
    while (highlighter.lineFormats(13).isEmpty() && clock.elapsed() < 20000)
        QApplication::processEvents();
    EXPECT_TRUE(isBoldAt(highlighter, 10, 0));
    EXPECT_TRUE(isBoldAt(highlighter, 13, 0)) << "the slices colour the lines left waiting";
    EXPECT_FALSE(isBoldAt(highlighter, 13, 2));
    EXPECT_TRUE(highlighter.lineFormats(5).isEmpty()) << "only shown lines get formats";
    const qint64 lexed = highlighter.linesLexed();
    EXPECT_TRUE(highlighter.prepareVisible(10, 4));
    EXPECT_EQ(highlighter.linesLexed(), lexed);
}

TEST_F(Fixture, WithoutParserTheTextStaysUncoloured)
{
    TEasyEditSource *doc = newDocument(&owner, "a{b}");
    highlighter.setSource(doc);
    highlighter.setParser(&parser);
    highlighter.finish();
    showAll(highlighter);
    ASSERT_TRUE(isBoldAt(highlighter, 0, 1));
    highlighter.setParser(nullptr);
    EXPECT_TRUE(highlighter.lineFormats(0).isEmpty());
    EXPECT_TRUE(highlighter.isComplete());
}

TEST(HighlighterWithBuiltinParser, ColoursAnHtmlComment)
{
    auto parser = CreateHtmlParser();
    TEasyEdit editor;
    editor.setParser(parser.get());
    editor.source()->setText("<p class=\"x\">text</p> <!-- note -->");
    editor.highlighter()->finish();
    showAll(*editor.highlighter());
    EXPECT_TRUE(isItalicAt(*editor.highlighter(), 0, 25)) << "the comment takes the italic comment style";
    editor.setParser(nullptr);
}

// The parser dies first; a parser of the same kind then takes over its
// storage, with a listener of its own under the id the editor's had. Were the
// dying editor to reach through its old pointer, it would remove that
// listener or lex with the newcomer.
TEST(HighlighterLifetime, ParserMayDieBeforeTheEditor)
{
    alignas(BraceParser) unsigned char storage[sizeof(BraceParser)];
    auto *parser = new (storage) BraceParser;
    auto editor = std::make_unique<TEasyEdit>();
    editor->setParser(parser);
    editor->source()->setText("a{b}\nc");
    editor->highlighter()->finish();
    ASSERT_GT(parser->stepsTaken, 0);
    parser->~BraceParser();

    auto *successor = new (storage) BraceParser;
    bool successorTold = false;
    successor->AddChangeListener([&successorTold] { successorTold = true; });
    editor.reset();
    QApplication::processEvents();
    successor->Changed();
    EXPECT_TRUE(successorTold) << "the dying editor removed a listener it did not own";
    EXPECT_EQ(successor->stepsTaken, 0) << "the dying editor lexed with a parser it was never given";
    successor->~BraceParser();
}

// An editor that died leaves the parser's other editors as they were: a
// change of style still recolours them, and only them.
TEST(HighlighterLifetime, StyleChangeAfterAnEditorDiedReachesTheOthers)
{
    BraceParser parser;
    TEasyEdit survivor;
    survivor.setParser(&parser);
    survivor.source()->setText("a{b}");
    survivor.highlighter()->finish();
    showAll(*survivor.highlighter());
    ASSERT_TRUE(isBoldAt(*survivor.highlighter(), 0, 1));
    {
        TEasyEdit editor;
        editor.setParser(&parser);
        editor.source()->setText("{x}");
        editor.highlighter()->finish();
    }
    QSignalSpy rebuilt(survivor.highlighter(), &EditorHighlighter::formatsRebuilt);
    parser.italic = true;
    parser.Changed();
    QApplication::processEvents();
    EXPECT_EQ(rebuilt.count(), 1);
    survivor.highlighter()->finish();
    showAll(*survivor.highlighter());
    EXPECT_FALSE(isBoldAt(*survivor.highlighter(), 0, 1));
    EXPECT_TRUE(survivor.highlighter()->formatOfToken(1).fontItalic());
}

TEST(HighlighterLifetime, StyleChangeRecoloursTheText)
{
    BraceParser parser;
    TEasyEdit editor;
    editor.setParser(&parser);
    editor.source()->setText("a{b}");
    editor.highlighter()->finish();
    showAll(*editor.highlighter());
    ASSERT_TRUE(isBoldAt(*editor.highlighter(), 0, 1));
    parser.italic = true;
    parser.Changed();
    QApplication::processEvents();
    editor.highlighter()->finish();
    EXPECT_TRUE(isItalicAt(*editor.highlighter(), 0, 1));
    EXPECT_FALSE(isBoldAt(*editor.highlighter(), 0, 1));
}

TEST_F(Fixture, AddressesTakeTheUrlStyle)
{
    TEasyEditSource *doc = newDocument(&owner, "see http://example.org/a.html now\nplain www text");
    highlighter.setSource(doc);
    highlighter.setParser(&parser);
    highlighter.finish();
    showAll(highlighter);
    EXPECT_FALSE(isBoldAt(highlighter, 0, 0));
    bool bold = false;
    for (const QTextLayout::FormatRange &r : highlighter.lineFormats(0))
        bold |= r.start == 4 && r.length == 25 && r.format.fontWeight() == QFont::Bold;
    EXPECT_TRUE(bold);
    EXPECT_FALSE(isBoldAt(highlighter, 1, 7));

    highlighter.setHighlightUrls(false);
    highlighter.finish();
    for (const QTextLayout::FormatRange &r : highlighter.lineFormats(0))
        EXPECT_NE(r.format.fontWeight(), QFont::Bold);
}

TEST(HighlighterBackground, ParserBackgroundBecomesTheTextBackground)
{
    struct BlueBack : BraceParser
    {
        TColor GetDefaultColor() override { return clNavy; }
    } parser;
    TEasyEdit editor;
    editor.setParser(&parser);
    EXPECT_EQ(editor.palette().color(QPalette::Base), QColor(0, 0, 128));
    editor.setParser(nullptr);
    EXPECT_NE(editor.palette().color(QPalette::Base), QColor(0, 0, 128));
}

TEST(HighlighterInTheEditor, ScrolledToLinesAreColouredWhenPainted)
{
    BraceParser parser;
    TEasyEdit editor;
    editor.resize(400, 300);
    editor.setParser(&parser);
    editor.source()->setText(lines(5000, "a{b}c"));
    editor.highlighter()->finish();
    editor.show();
    QApplication::processEvents();
    editor.viewport()->repaint();
    EXPECT_TRUE(isBoldAt(*editor.highlighter(), 0, 1));
    EXPECT_TRUE(editor.highlighter()->lineFormats(3000).isEmpty()) << "a line never shown carries no formats";

    editor.gotoLine(3000);
    QApplication::processEvents();
    editor.viewport()->repaint();
    EXPECT_TRUE(isBoldAt(*editor.highlighter(), 3000, 1)) << "a line scrolled to is coloured before it is painted";
    editor.setParser(nullptr);
}

namespace {

struct StatesPattern
{
    const char *name;
    QStringList pieces; // what an insert types
    int removeOneIn;    // one edit in this many removes
    int removeAtMost;   // characters a removal takes at most
    int finishEvery;    // edits between bringing every state up to date (0: only at checks)
    int checkEvery;     // edits between comparisons with a lex from scratch
};

void PrintTo(const StatesPattern &p, std::ostream *os) { *os << p.name; }

// Every line's end state as a plain lex from the first line gives it.
std::vector<int> plainEndStates(TEasyEditSource *doc, TCustomEasyParser &parser)
{
    std::vector<int> states;
    LineState state = InitialLineState(parser);
    for (int line = 0; line < doc->lineCount(); ++line) {
        const QString text = doc->lineText(line);
        NoTokens none;
        if (!text.isEmpty())
            state = lexLine(parser, state, reinterpret_cast<const char16_t *>(text.utf16()), int(text.size()), none);
        states.push_back(state.State);
    }
    return states;
}

// A document of text, coloured by the brace parser, every state known.
struct Coloured
{
    QObject owner;
    BraceParser parser;
    EditorHighlighter highlighter;
    TEasyEditSource *doc;

    explicit Coloured(const QString &text) : doc(newDocument(&owner, text))
    {
        highlighter.setSource(doc);
        highlighter.setParser(&parser);
        highlighter.finish();
    }

    // Brings the states up to date and compares them with a plain lex.
    void expectPlainStates(int edit)
    {
        highlighter.finish();
        const std::vector<int> plain = plainEndStates(doc, parser);
        ASSERT_EQ(int(plain.size()), doc->lineCount());
        for (int line = 0; line < doc->lineCount(); ++line)
            ASSERT_EQ(highlighter.endState(line), plain[size_t(line)]) << "edit " << edit << " line " << line;
    }
};

class HighlighterStates : public ::testing::TestWithParam<StatesPattern> {};

} // namespace

// The end states kept under edits of every size, checked often against a
// plain lex: lines joined, split, pasted and removed in runs, with the
// states partly known between edits or all of them.
TEST_P(HighlighterStates, AgreeWithAPlainLexAfterEdits)
{
    const StatesPattern &p = GetParam();
    Coloured c(lines(400, "ab{cd}ef"));
    QRandomGenerator random(7);
    for (int edit = 1; edit <= 240; ++edit) {
        randomEdit(c.doc, random, p.pieces, p.removeOneIn, p.removeAtMost);
        if (p.finishEvery && edit % p.finishEvery == 0)
            c.highlighter.finish();
        if (edit % 5 == 0)
            showLines(c.highlighter, random.bounded(c.doc->lineCount()), 30);
        if (edit % p.checkEvery != 0)
            continue;
        c.expectPlainStates(edit);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, HighlighterStates, ::testing::Values(
    StatesPattern{"LineBreaksTypedAndJoined", {"\n", "{", "}", "x"}, 3, 3, 1, 6},
    StatesPattern{"EditsWhileStatesAreUnknown", {"\n", "{\n", "}\n", "x"}, 4, 20, 0, 10},
    StatesPattern{"PastesAndRemovalsOfManyLines",
                  {lines(60, "q{r"), lines(90, "}s"), lines(30, "t"), QStringLiteral("\n\n\n")}, 2, 900, 3, 4},
    StatesPattern{"DownToAFewLinesAndBack", {lines(20, "{}"), QStringLiteral("}\n{")}, 2, 3000, 2, 3}),
    [](const auto &info) { return std::string(info.param.name); });

// A change whose lines do not add up (the text says one thing, the change
// another) is reported, and the colours still come out as a lex from
// scratch gives them.
TEST(HighlighterStatesCheck, ChangeThatDisagreesWithTheTextIsReported)
{
    Coloured c(lines(50, "a{b"));
    {
        qv::testing::SoftAssertCapture capture;
        // Two line breaks announced where the text gained none.
        emit c.doc->textEdited(TextChange{3, 0, 2, 0, 0, 2});
        ASSERT_FALSE(capture.reports().empty()) << "the disagreement passed unreported";
        EXPECT_NE(capture.reports().front().find("end states"), std::string::npos) << capture.reports().front();
    }
    c.expectPlainStates(0);
}
