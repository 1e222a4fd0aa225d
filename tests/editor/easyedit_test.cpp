// The editor control: window commands keep their keys, caret and selection
// in characters, block indent, go to line, bookmarks, the pop-up list and
// undo.
#include "editor/easyedit.h"
#include "editor/easyeditevents.h"
#include "editor/easyeditsettings.h"
#include "text/easyeditsource.h"
#include "editor/editorhighlighter.h"
#include "highlight/builtinscripts.h"
#include "editorwindow.h"
#include "installedfaces.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QListWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QSizeGrip>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QtMath>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;

namespace {

using Window = qv::testing::EditorWindow;

} // namespace

struct CommandKey
{
    const char *name;
    QKeySequence shortcut;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const CommandKey &c, std::ostream *os) { *os << c.name; }

class WindowCommandKeys : public ::testing::TestWithParam<CommandKey> {};

TEST_P(WindowCommandKeys, ReachTheWindowCommandInsteadOfTheTextEdit)
{
    Window w;
    w.editor->source()->setText("abc");
    w.editor->setSelection(0, 3);
    int runs = 0;
    auto *action = new QAction("command", &w.window);
    action->setShortcut(GetParam().shortcut);
    w.window.addAction(action);
    QObject::connect(action, &QAction::triggered, [&] { ++runs; });

    QTest::keyClick(w.editor, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(w.editor->text(), "abc") << "the text edit acted on the key itself";
}

INSTANTIATE_TEST_SUITE_P(Table, WindowCommandKeys, ::testing::Values(
    CommandKey{"Undo", QKeySequence("Ctrl+Z"), Qt::Key_Z, Qt::ControlModifier},
    CommandKey{"Redo", QKeySequence("Ctrl+Y"), Qt::Key_Y, Qt::ControlModifier},
    CommandKey{"Cut", QKeySequence("Ctrl+X"), Qt::Key_X, Qt::ControlModifier},
    CommandKey{"Paste", QKeySequence("Ctrl+V"), Qt::Key_V, Qt::ControlModifier},
    CommandKey{"Delete", QKeySequence("Del"), Qt::Key_Delete, Qt::NoModifier},
    CommandKey{"SelectAll", QKeySequence("Ctrl+A"), Qt::Key_A, Qt::ControlModifier}),
    [](const auto &info) { return std::string(info.param.name); });

// A disabled command's key does what the command does: nothing. (Ctrl+Del
// with nothing selected deleted a word while Delete was disabled.)
TEST(EasyEdit, DisabledCommandsKeyDoesNothing)
{
    Window w;
    w.editor->source()->setText("abc def");
    w.editor->setCaretPosition(0);
    auto *action = new QAction("delete", &w.window);
    action->setShortcut(QKeySequence("Ctrl+Del"));
    action->setEnabled(false);
    w.window.addAction(action);
    QTest::keyClick(w.editor, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.editor->text(), "abc def");
    QTest::keyClick(w.editor, Qt::Key_Delete);
    EXPECT_EQ(w.editor->text(), "bc def") << "a key that is no command's still edits";
}

TEST(EasyEdit, CaretLineAndColumnCountFromZero)
{
    TEasyEdit editor;
    editor.source()->setText("ab\ncde\n");
    editor.setCaretPosition(5);
    EXPECT_EQ(editor.caretLine(), 1);
    EXPECT_EQ(editor.caretColumn(), 2);
    editor.setCaretPosition(0);
    EXPECT_EQ(editor.caretLine(), 0);
    EXPECT_EQ(editor.caretColumn(), 0);
}

// The caret used to ride along with the loaded text and end up on the last line.
class LoadedFileCaret : public ::testing::TestWithParam<int>
{
};

TEST_P(LoadedFileCaret, StartsAtTheTop)
{
    TEasyEdit editor;
    editor.source()->setText("old text\nmore");
    editor.setCaretPosition(5);
    DocumentText decoded;
    decoded.text = QString(QStringLiteral("<p>line</p>\n")).repeated(GetParam());
    editor.source()->loadDecoded(decoded);
    EXPECT_EQ(editor.caretLine(), 0);
    EXPECT_EQ(editor.caretColumn(), 0);
}

// A short file loads at once, a long one in slices.
INSTANTIATE_TEST_SUITE_P(Sizes, LoadedFileCaret, ::testing::Values(3, 20000));

TEST(EasyEdit, SelectionCountsALineBreakOnce)
{
    TEasyEdit editor;
    editor.source()->setText("ab\ncd");
    editor.setSelection(1, 3);
    EXPECT_EQ(editor.selectedText(), "b\nc");
    EXPECT_EQ(editor.selectionStart(), 1);
    EXPECT_EQ(editor.selectionLength(), 3);
}

TEST(EasyEdit, ReplaceSelectionTurnsCrlfIntoTheDocumentsBreaks)
{
    TEasyEdit editor;
    editor.source()->setText("[x]");
    editor.setSelection(1, 1);
    editor.replaceSelection("<p>\r\n</p>", true);
    EXPECT_EQ(editor.text(), "[<p>\n</p>]");
    EXPECT_EQ(editor.selectionStart(), 1);
    EXPECT_EQ(editor.selectionLength(), 8);
    editor.source()->undo();
    EXPECT_EQ(editor.text(), "[x]");
}

TEST(EasyEdit, ReplaceSelectionLeavesCaretAfterInsertion)
{
    TEasyEdit editor;
    editor.source()->setText("ab");
    editor.setCaretPosition(1);
    editor.replaceSelection("XY");
    EXPECT_EQ(editor.text(), "aXYb");
    EXPECT_EQ(editor.caretPosition(), 3);
    EXPECT_FALSE(editor.hasSelection());
}

struct GotoCase
{
    const char *name;
    int line;
    int expectedLine;
};

class GotoLine : public ::testing::TestWithParam<GotoCase> {};

TEST_P(GotoLine, MovesCaretToLineStart)
{
    TEasyEdit editor;
    editor.source()->setText("l0\nl1\nl2\nl3");
    editor.setCaretPosition(1);
    editor.gotoLine(GetParam().line);
    EXPECT_EQ(editor.caretLine(), GetParam().expectedLine);
    EXPECT_EQ(editor.caretColumn(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GotoLine, ::testing::Values(
    GotoCase{"First", 0, 0}, GotoCase{"Middle", 2, 2}, GotoCase{"Last", 3, 3},
    GotoCase{"BeyondEndGoesToLast", 99, 3}, GotoCase{"NegativeGoesToFirst", -5, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Text put in at the caret (an assistant's or a template's) leaves the caret
// in view, also when the text runs past the view's last line.
TEST(EasyEdit, ReplacingTheSelectionKeepsTheCaretInView)
{
    Window w;
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    w.editor->source()->setText(text);
    QApplication::processEvents();
    const int lastInView = w.editor->positionAt(QPoint(4, w.editor->viewport()->height() - 4));
    w.editor->setCaretPosition(lastInView);
    w.editor->replaceSelection(QStringLiteral("<table>\n<tr>\n<td></td>\n</tr>\n</table>\n").repeated(5));
    QApplication::processEvents();
    EXPECT_TRUE(w.editor->viewport()->rect().contains(w.editor->caretRect().center()))
        << "caret at " << w.editor->caretRect().y() << ", view " << w.editor->viewport()->height() << " high";
}

TEST(EasyEdit, BlockIndentAndUnindentTheSelectedLinesAsOneStep)
{
    TEasyEdit editor;
    editor.setBlockIndent(2);
    editor.source()->setText("a\nb\n\nc\nd");
    editor.setSelection(2, 5); // from "b" to the start of "d"
    editor.blockIndentSelection();
    EXPECT_EQ(editor.text(), "a\n  b\n\n  c\nd");
    editor.blockUnindentSelection();
    EXPECT_EQ(editor.text(), "a\nb\n\nc\nd");
    editor.source()->undo();
    EXPECT_EQ(editor.text(), "a\n  b\n\n  c\nd");
}

TEST(EasyEdit, SelectionEndingAtLineStartLeavesThatLineAlone)
{
    TEasyEdit editor;
    editor.setBlockIndent(4);
    editor.source()->setText("a\nb\nc");
    editor.setSelection(0, 2); // "a\n"
    editor.blockIndentSelection();
    EXPECT_EQ(editor.text(), "    a\nb\nc");
}

TEST(EasyEdit, UnindentRemovesNoMoreThanTheIndent)
{
    TEasyEdit editor;
    editor.setBlockIndent(2);
    editor.source()->setText("     x\n y");
    editor.setSelection(0, 9);
    editor.blockUnindentSelection();
    EXPECT_EQ(editor.text(), "   x\ny");
}

TEST(EasyEdit, BookmarksToggleAtCaretLineAndJump)
{
    TEasyEdit editor;
    editor.source()->setText("0\n1\n2\n3");
    editor.gotoLine(2);
    editor.toggleBookmark(5);
    EXPECT_EQ(editor.source()->bookmarkLine(5), 2);
    editor.gotoLine(0);
    editor.gotoBookmark(5);
    EXPECT_EQ(editor.caretLine(), 2);
    editor.gotoBookmark(4); // not set: the caret stays
    EXPECT_EQ(editor.caretLine(), 2);
}

TEST(EasyEdit, TwoEditorsShareOneSource)
{
    TEasyEditSource src;
    TEasyEdit a, b;
    a.setSource(&src);
    b.setSource(&src);
    a.replaceSelection("shared");
    EXPECT_EQ(b.text(), "shared");
}

namespace {

struct Recorder : TEasyEditEvents
{
    QStringList events;
    QString replacement;
    void EasyMdiSourceChanged(TEasyEdit *) override { events << "changed"; }
    void EasyMdiPopupDropped(TEasyEdit *) override { events << "dropped"; }
    void EasyMdiBeforeInsertPopup(TEasyEdit *e, QString &text) override
    {
        events << "before:" + text + ":" + QString::number(e->popupSelectedIndex());
        text = replacement;
    }
    void EasyMdiAfterInsertPopup(TEasyEdit *) override { events << "after"; }
};

} // namespace

TEST(EasyEdit, PopupListInsertsWhatTheBeforeHandlerLeaves)
{
    TEasyEdit editor;
    Recorder recorder;
    recorder.replacement = "<b></b>";
    bindEditorEvents(&editor, &recorder);
    editor.showPopupList({"first", "second"});
    ASSERT_NE(editor.popupList(), nullptr);
    editor.choosePopupEntry(1);
    EXPECT_EQ(editor.text(), "<b></b>");
    EXPECT_EQ(recorder.events, (QStringList{"dropped", "before:second:1", "changed", "after"}));
}

// The grip drags the corner it sits in only while it sits in the lower half
// of the list: a list of one or two short entries was less than two grips
// tall, and dragging its grip down moved the list's top edge instead.
class PopupListGrip : public ::testing::TestWithParam<int> {};

TEST_P(PopupListGrip, ResizesTheListByItsBottomRightCorner)
{
    Window w;
    QStringList entries;
    for (int i = 0; i < GetParam(); ++i)
        entries << QStringLiteral("entry %1").arg(i);
    w.editor->showPopupList(entries);
    QListWidget *list = w.editor->popupList();
    ASSERT_NE(list, nullptr);
    QApplication::processEvents();
    auto *grip = list->findChild<QSizeGrip *>();
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->geometry().bottomRight(), list->rect().bottomRight());
    const QSize before = list->size();
    const QPoint from = grip->mapToGlobal(grip->rect().center());
    const QPoint to = from + QPoint(60, 40);
    QMouseEvent press(QEvent::MouseButtonPress, grip->rect().center(), from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &press);
    QMouseEvent move(QEvent::MouseMove, grip->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, grip->mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &release);
    QApplication::processEvents();
    EXPECT_EQ(list->size(), before + QSize(60, 40));
    EXPECT_EQ(grip->geometry().bottomRight(), list->rect().bottomRight());
}

INSTANTIATE_TEST_SUITE_P(Entries, PopupListGrip, ::testing::Values(1, 2, 12),
                         [](const auto &info) { return std::to_string(info.param); });

TEST(EasyEdit, PopupListChosenWithEnter)
{
    TEasyEdit editor;
    Recorder recorder;
    recorder.replacement = "";
    bindEditorEvents(&editor, &recorder);
    editor.showPopupList({"one", "two"});
    QListWidget *list = editor.popupList();
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(recorder.events.contains("before:two:1"));
    EXPECT_EQ(editor.text(), "") << "the handler emptied the text";
}

// Lines padded with blanks into columns (a name, then its description) keep
// their columns: the list is drawn in the editor's fixed-pitch font.
TEST(EasyEdit, PopupListLinesUpColumnsOfBlanks)
{
    Window w;
    w.editor->showPopupList({QStringLiteral("b      Bold"), QStringLiteral("table  Table"), QStringLiteral("iii    Italic")});
    QListWidget *list = w.editor->popupList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->font().family(), w.editor->font().family());
    if (!qv::testing::fixedPitchFaceInstalled())
        GTEST_SKIP() << "no fixed-pitch face is installed: the columns cannot line up, not checked";
    const QFontMetrics metrics(list->font());
    const int name = metrics.horizontalAdvance(QStringLiteral("b      "));
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("table  ")), name);
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iii    ")), name);
}

TEST(EasyEdit, UnbindStopsEvents)
{
    TEasyEdit editor;
    Recorder recorder;
    bindEditorEvents(&editor, &recorder);
    unbindEditorEvents(&editor);
    editor.replaceSelection("x");
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST(EasyEdit, WordWrapAndLineNumbers)
{
    TEasyEdit editor;
    EXPECT_FALSE(editor.wordWrap());
    editor.setWordWrap(true);
    EXPECT_TRUE(editor.wordWrap());
    EXPECT_TRUE(editor.lineNumbersVisible());
    EXPECT_EQ(editor.lineNumberStart(), 0);
}

struct IndentCase
{
    const char *name;
    const char *line;
    int column;
    bool autoIndent;
    const char *expected;
};

void PrintTo(const IndentCase &c, std::ostream *os) { *os << c.name; }

class EnterKey : public ::testing::TestWithParam<IndentCase> {};

TEST_P(EnterKey, StartsTheNewLineWithTheOldIndent)
{
    TEasyEdit editor;
    editor.setAutoIndent(GetParam().autoIndent);
    editor.source()->setText(GetParam().line);
    editor.setCaretPosition(GetParam().column);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(editor.text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, EnterKey, ::testing::Values(
    IndentCase{"Blanks", "    <p>", 7, true, "    <p>\n    "},
    IndentCase{"Tab", "\t<p>", 4, true, "\t<p>\n\t"},
    IndentCase{"InsideTheIndent", "    x", 2, true, "  \n    x"},
    IndentCase{"NoIndent", "x", 1, true, "x\n"},
    IndentCase{"Off", "    <p>", 7, false, "    <p>\n"}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

QString manyLines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    return text;
}

} // namespace

// The slider moves before the text scrolls: the hint names the line the
// slider is moving to, not the one still at the top.
TEST(EasyEdit, ScrollHintNamesTheLineTheSliderMovesTo)
{
    Window w;
    w.editor->source()->setText(manyLines(400));
    QApplication::processEvents();
    QList<int> lines;
    QObject::connect(w.editor, &TEasyEdit::scrollHint, w.editor,
                     [&lines](TEasyEdit *, int line, QString *) { lines << line; });
    QScrollBar *bar = w.editor->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(150);
    bar->setSliderPosition(30);
    bar->setSliderDown(false);
    EXPECT_EQ(lines, (QList<int>{150, 30}));
    EXPECT_EQ(w.editor->firstVisibleLine(), 30);

    w.editor->setShowScrollHint(false);
    bar->setSliderDown(true);
    bar->setSliderPosition(90);
    bar->setSliderDown(false);
    EXPECT_EQ(lines.size(), 2) << "no hint asked for when switched off";
}

TEST(EasyEdit, ScrollHintFollowsTheSharedOption)
{
    TEasyEdit editor;
    const bool before = EasyEditSettings().option(TEasyEditorOption::eoShowScrollHint);
    EasyEditSettings().setOption(TEasyEditorOption::eoShowScrollHint, false);
    editor.setUseGlobalSettings(true);
    EXPECT_FALSE(editor.showScrollHint());
    EasyEditSettings().setOption(TEasyEditorOption::eoShowScrollHint, true);
    EasyEditSettings().notify();
    EXPECT_TRUE(editor.showScrollHint());
    EasyEditSettings().setOption(TEasyEditorOption::eoShowScrollHint, before);
}

TEST(EasyEdit, GutterShowsABookmarkOnItsLine)
{
    Window w;
    w.editor->source()->setText(manyLines(20));
    w.editor->gotoLine(0);
    QApplication::processEvents();
    QWidget *gutter = w.editor->findChild<QWidget *>("Gutter");
    ASSERT_NE(gutter, nullptr);
    const QColor mark = w.editor->palette().color(QPalette::Highlight);
    // The mark is a box in the highlight colour at the left end of the line's
    // row, with the bookmark's number inside: a strip as wide as a digit
    // there is in good part of that colour (about half where a face draws
    // the number large and bold), and not at all on a line with no mark.
    const int digit = QFontMetrics(w.editor->font()).horizontalAdvance(QLatin1Char('9'));
    const auto markedAt = [&](int line) {
        const QImage image = gutter->grab().toImage();
        const QRect row = w.editor->positionRect(w.editor->source()->lineStart(line));
        const int top = gutter->mapFrom(w.editor, w.editor->viewport()->mapTo(w.editor, row.topLeft())).y();
        int marked = 0;
        for (int y = top; y < top + row.height(); ++y)
            for (int x = 1; x <= digit; ++x)
                marked += image.pixelColor(x, y) == mark;
        return marked * 3 > digit * row.height();
    };
    EXPECT_FALSE(markedAt(3));
    w.editor->gotoLine(3);
    w.editor->toggleBookmark(4);
    EXPECT_TRUE(markedAt(3));
    EXPECT_FALSE(markedAt(2));
    w.editor->toggleBookmark(4);
    EXPECT_FALSE(markedAt(3));
}

// A document shown in an editor takes the editor's font, whichever came
// first, and every line on screen is coloured, however the font's height
// compares with the font the widget started with.
TEST(EasyEdit, ShownSourceTakesTheFontAndEveryVisibleLineIsColoured)
{
    auto parser = highlight::CreateHtmlParser();
    for (const int points : {6, 10, 24}) {
        SCOPED_TRACE(points);
        Window w;
        w.window.resize(500, 700);
        QFont font = w.editor->font();
        font.setPointSize(points);
        w.editor->setFont(font);
        w.editor->setParser(parser.get());
        TEasyEditSource source;
        QString text;
        for (int i = 0; i < 400; ++i)
            text += QStringLiteral("<p>line</p> <!-- note -->\n");
        source.setText(text);
        w.editor->setSource(&source);
        EXPECT_EQ(w.editor->caretRect().height(), qCeil(QFontMetricsF(w.editor->font()).height()));
        QApplication::processEvents();
        w.editor->viewport()->repaint();
        const int height = w.editor->viewport()->height();
        int shown = 0;
        for (int line = 0; line < source.lineCount(); ++line) {
            if (w.editor->positionRect(source.lineStart(line)).top() >= height)
                break;
            ++shown;
            EXPECT_FALSE(w.editor->highlighter()->lineFormats(line).isEmpty()) << "line " << line;
        }
        EXPECT_GT(shown, 5);
        w.editor->setSource(nullptr);
    }
}

// The gutter strip (window colour) and the line numbers' place: on the strip,
// in a column of the text's colour beside it, or alone when there is no strip.
struct GutterCase
{
    const char *name;
    bool paintGutter;
    bool numbersVisible;
    bool numbersOnGutter;
    bool strip;  // a strip of the gutter width in the window colour at the left
    bool column; // a column in the text's colour between the strip and the text
};
void PrintTo(const GutterCase &c, std::ostream *os) { *os << c.name; }

class GutterLayout : public ::testing::TestWithParam<GutterCase> {};

TEST_P(GutterLayout, ShowsTheStripAndTheNumbersWhereTheSettingsSay)
{
    const GutterCase c = GetParam();
    Window w;
    w.editor->source()->setText(QStringLiteral("a\nb\nc\n"));
    w.editor->setGutterWidth(24);
    w.editor->setPaintGutter(c.paintGutter);
    w.editor->setLineNumbersVisible(c.numbersVisible);
    w.editor->setLineNumbersOnGutter(c.numbersOnGutter);
    QApplication::processEvents();
    const int left = w.editor->viewport()->geometry().left() - w.editor->contentsRect().left();
    const QColor window = w.editor->palette().color(QPalette::Window);
    const QColor base = w.editor->palette().color(QPalette::Base);
    ASSERT_NE(window, base);
    if (!c.strip && !c.column) {
        EXPECT_EQ(left, 0);
        return;
    }
    const QImage gutter = w.editor->findChild<QWidget *>("Gutter")->grab().toImage();
    EXPECT_EQ(gutter.width(), left);
    const int y = gutter.height() - 2; // below the last line: background only
    EXPECT_EQ(gutter.pixelColor(1, y) == window, c.strip);
    if (c.strip) {
        EXPECT_GE(left, 24);
    }
    EXPECT_EQ(gutter.pixelColor(left - 1, y), c.column ? base : window);
    if (c.column) {
        EXPECT_GT(left, c.strip ? 24 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EasyEdit, GutterLayout,
    ::testing::Values(GutterCase{"NumbersOnTheGutter", true, true, true, true, false},
                      GutterCase{"NumbersBesideTheGutter", true, true, false, true, true},
                      GutterCase{"GutterWithoutNumbers", true, false, true, true, false},
                      GutterCase{"NumbersWithoutGutter", false, true, true, false, true},
                      GutterCase{"NeitherGutterNorNumbers", false, false, true, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EasyEdit, RightMarginIsALineAtItsColumn)
{
    Window w;
    w.editor->setLineNumbersVisible(false);
    w.editor->setPaintGutter(false);
    w.editor->source()->setText(QStringLiteral("short\n"));
    const QColor line = w.editor->palette().color(QPalette::Mid);
    const qreal advance = QFontMetricsF(w.editor->font()).horizontalAdvance(QLatin1Char(' '));
    const int x = qRound(TEasyEdit::TextMargin + 20 * advance);
    const auto lineAt = [&](int column) {
        const QImage image = w.editor->viewport()->grab().toImage();
        return image.pixel(column, image.height() - 3) == line.rgb();
    };
    w.editor->setRightMargin(true, 20);
    QApplication::processEvents();
    EXPECT_TRUE(lineAt(x) || lineAt(x - 1));
    w.editor->setRightMargin(false, 20);
    QApplication::processEvents();
    EXPECT_FALSE(lineAt(x) || lineAt(x - 1));
}

namespace {

// Records the regions the viewport paints.
struct PaintRecorder : QObject
{
    QList<QRect> rects;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            rects << static_cast<QPaintEvent *>(e)->rect();
        return false;
    }
};

} // namespace

// A keystroke in a coloured line on show colours the line at once and
// repaints that line alone, not every line in view.
TEST(EasyEdit, KeystrokeInAColouredLineRepaintsThatLineAlone)
{
    auto parser = highlight::CreateHtmlParser();
    Window w;
    w.window.resize(500, 500);
    w.editor->setParser(parser.get());
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("<p>line</p> <!-- note -->\n");
    w.editor->source()->setText(text);
    QApplication::processEvents();
    w.editor->viewport()->repaint();
    w.editor->setCaretLineColumn(5, 3);
    QApplication::processEvents();

    PaintRecorder recorder;
    w.editor->viewport()->installEventFilter(&recorder);
    // Keys as a person types them, each painted before the next.
    for (const char key : {'x', 'y'}) {
        QTest::keyClick(w.editor, key);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    w.editor->viewport()->removeEventFilter(&recorder);

    ASSERT_FALSE(recorder.rects.isEmpty());
    const int lineHeight = w.editor->caretRect().height();
    for (const QRect &rect : recorder.rects)
        EXPECT_LE(rect.height(), 2 * lineHeight) << rect.y() << " " << rect.height();
    // The line's colours moved with its text: its comment starts two
    // characters later than the next line's.
    const auto commentStart = [&](int line) {
        const QList<QTextLayout::FormatRange> formats = w.editor->highlighter()->lineFormats(line);
        for (const QTextLayout::FormatRange &range : formats)
            if (range.format.fontItalic())
                return range.start;
        return -1;
    };
    ASSERT_GE(commentStart(6), 0);
    EXPECT_EQ(commentStart(5), commentStart(6) + 2);
}

// A key that brings wider or narrower lines into view changes the sideways
// range; the bars show it in the same paint as the text, not in a second
// paint after it (which the window would flush separately).
struct RangeKeyCase
{
    const char *name;
    std::function<void(TEasyEdit *)> before;
    QKeyCombination key;
    bool rangeGrows;
};

void PrintTo(const RangeKeyCase &c, std::ostream *os) { *os << c.name; }

class SidewaysRangeKey : public ::testing::TestWithParam<RangeKeyCase> {};

TEST_P(SidewaysRangeKey, PaintsTheBarsOnceWithTheText)
{
    const RangeKeyCase &c = GetParam();
    Window w;
    // Narrow lines, then a block of wide ones at the end.
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("<p>%1 ").arg(i) + QString(60, QLatin1Char('n')) + QStringLiteral("</p>\n");
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("<p>") + QString(200, QLatin1Char('w')) + QStringLiteral("</p>\n");
    w.editor->source()->setText(text.chopped(1));
    QApplication::processEvents();
    c.before(w.editor);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QScrollBar *hbar = w.editor->horizontalScrollBar();
    const int rangeBefore = hbar->maximum();

    PaintRecorder lines, across, down;
    w.editor->viewport()->installEventFilter(&lines);
    hbar->installEventFilter(&across);
    w.editor->verticalScrollBar()->installEventFilter(&down);
    QTest::keyClick(w.editor, c.key.key(), c.key.keyboardModifiers());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    EXPECT_EQ(hbar->maximum() > rangeBefore, c.rangeGrows);
    EXPECT_NE(hbar->maximum(), rangeBefore);
    EXPECT_TRUE(hbar->isVisible());
    EXPECT_EQ(across.rects.size(), 1);
    EXPECT_LE(down.rects.size(), 1);
    EXPECT_GE(lines.rects.size(), 1);
    EXPECT_TRUE(w.editor->viewport()->rect().contains(w.editor->caretRect().center()));
}

INSTANTIATE_TEST_SUITE_P(
    EasyEdit, SidewaysRangeKey,
    ::testing::Values(
        RangeKeyCase{"CtrlEndOntoWideLines", [](TEasyEdit *) {}, QKeyCombination(Qt::ControlModifier, Qt::Key_End),
                     true},
        RangeKeyCase{"CtrlHomeBackToNarrowLines",
                     [](TEasyEdit *e) { QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier); },
                     QKeyCombination(Qt::ControlModifier, Qt::Key_Home), false},
        RangeKeyCase{"TypingAtTheEndOfTheWidestLine",
                     [](TEasyEdit *e) {
                         QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
                         QTest::keyClick(e, Qt::Key_Up);
                         QTest::keyClick(e, Qt::Key_End);
                     },
                     QKeyCombination(Qt::NoModifier, Qt::Key_W), true}),
    [](const auto &info) { return std::string(info.param.name); });

// What the clipboard carries is the text as it stands: a no-break space (0xA0
// of a Windows-1252 page, or &nbsp; typed as the character) stays one, and
// pasting the copy back gives the same characters.
struct ClipboardCase
{
    const char *name;
    QString text;
};

void PrintTo(const ClipboardCase &c, std::ostream *os) { *os << c.name; }

class ClipboardText : public ::testing::TestWithParam<ClipboardCase> {};

TEST_P(ClipboardText, CopyAndPasteKeepEveryCharacter)
{
    Window w;
    const QString text = GetParam().text;
    w.editor->source()->setText(text);
    w.editor->selectAll();
    w.editor->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), text);

    w.editor->setCaretPosition(w.editor->textLength());
    w.editor->paste();
    EXPECT_EQ(w.editor->text(), text + text);
}

TEST_P(ClipboardText, CutAndPasteMoveTheTextUnchanged)
{
    Window w;
    const QString text = GetParam().text;
    w.editor->source()->setText(QStringLiteral("[") + text + QStringLiteral("]"));
    w.editor->setSelection(1, int(text.size()));
    w.editor->cut();
    EXPECT_EQ(w.editor->text(), QStringLiteral("[]"));
    w.editor->setCaretPosition(2);
    w.editor->paste();
    EXPECT_EQ(w.editor->text(), QStringLiteral("[]") + text);
}

INSTANTIATE_TEST_SUITE_P(
    EasyEdit, ClipboardText,
    ::testing::Values(ClipboardCase{"NoBreakSpace", QString::fromUtf8("a\u00a0b&nbsp;c\u00a0")},
                      ClipboardCase{"LineBreaks", QStringLiteral("<p>\n\tone\n</p>\n")},
                      ClipboardCase{"LineSeparatorCharacter", QString::fromUtf8("x\u2028y")},
                      ClipboardCase{"Emoji", QString::fromUtf8("<b>\U0001F600</b>\n\U0001F44D")}),
    [](const auto &info) { return std::string(info.param.name); });

// Tab and Backspace follow the shared source options: a tab character or
// blanks, up to the next word of the line above (smart tab) or the next tab
// stop; Backspace in a line's leading blanks goes back one indent level.
struct TypingCase
{
    const char *name;
    bool useTab;
    bool smartTab;
    bool backUnindents;
    QString text;
    int caret;
    Qt::Key key;
    QString expected;
};

void PrintTo(const TypingCase &c, std::ostream *os) { *os << c.name; }

class TabAndBackspace : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TabAndBackspace, FollowTheSourceOptions)
{
    const TypingCase &c = GetParam();
    TEasyEditSettings &shared = EasyEditSettings();
    const TEasyEditSettings saved;
    shared.setSourceOption(TEasySourceOption::srUseTab, c.useTab);
    shared.setSourceOption(TEasySourceOption::srSmartTab, c.smartTab);
    shared.setSourceOption(TEasySourceOption::srBackUnindents, c.backUnindents);
    Window w;
    w.editor->setWantTabs(true);
    w.editor->setUseGlobalSettings(true);
    w.editor->source()->setText(c.text);
    w.editor->setCaretPosition(c.caret);
    QTest::keyClick(w.editor, c.key);
    EXPECT_EQ(w.editor->text(), c.expected);
    for (TEasySourceOption o : {TEasySourceOption::srUseTab, TEasySourceOption::srSmartTab,
                                TEasySourceOption::srBackUnindents})
        shared.setSourceOption(o, saved.sourceOption(o));
}

INSTANTIATE_TEST_SUITE_P(
    EasyEdit, TabAndBackspace,
    ::testing::Values(
        TypingCase{"UseTabTypesATab", true, false, false, "ab", 1, Qt::Key_Tab, "a\tb"},
        TypingCase{"BlanksToTheNextStop", false, false, false, "ab", 1, Qt::Key_Tab, "a   b"},
        TypingCase{"BlanksFromAStopToTheNext", false, false, false, "abcd", 4, Qt::Key_Tab, "abcd    "},
        TypingCase{"SmartTabGoesUnderTheNextWordAbove", false, true, false, "<td class=\"x\">\n", 15,
                   Qt::Key_Tab, "<td class=\"x\">\n    "},
        TypingCase{"SmartTabSkipsEmptyLines", false, true, false, "  if (a) b;\n\n", 13, Qt::Key_Tab,
                   "  if (a) b;\n\n  "},
        TypingCase{"SmartTabFromTheIndent", false, true, false, "  <p>  <b>\n  x", 14, Qt::Key_Tab,
                   "  <p>  <b>\n  x    "},
        TypingCase{"SmartTabPastTheLineAboveTakesTheNextStop", false, true, false, "ab\nabcdef", 9, Qt::Key_Tab,
                   "ab\nabcdef  "},
        TypingCase{"BackspaceUnindentsToTheLineAbove", false, true, true, "  <ul>\n      ", 13, Qt::Key_Backspace,
                   "  <ul>\n  "},
        TypingCase{"BackspaceUnindentsToTheStart", false, true, true, "    ", 4, Qt::Key_Backspace, ""},
        TypingCase{"BackspaceAfterTextDeletesOneCharacter", false, true, true, "  ab", 4, Qt::Key_Backspace,
                   "  a"},
        TypingCase{"BackspaceWithoutUnindentDeletesOneBlank", false, true, false, "  <ul>\n      ", 13,
                   Qt::Key_Backspace, "  <ul>\n     "}),
    [](const auto &info) { return std::string(info.param.name); });

struct CharacterKeyCase
{
    const char *name;
    QString text;
    int caret;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString expectedText;
    int expectedCaret;
    bool overwrite = false;
};

void PrintTo(const CharacterKeyCase &c, std::ostream *os) { *os << c.name; }

class CharacterKeys : public ::testing::TestWithParam<CharacterKeyCase> {};

// The keys reach the caret model: arrows, Backspace and Delete take whole
// characters, and typing over one in overwrite mode replaces all of it.
TEST_P(CharacterKeys, TakeWholeCharacters)
{
    const CharacterKeyCase &c = GetParam();
    Window w;
    w.editor->source()->setText(c.text);
    w.editor->setOverwriteMode(c.overwrite);
    w.editor->setCaretPosition(c.caret);
    if (c.key == Qt::Key_X)
        QTest::keyClicks(w.editor, QStringLiteral("x"));
    else
        QTest::keyClick(w.editor, c.key, c.modifiers);
    EXPECT_EQ(w.editor->text(), c.expectedText);
    EXPECT_EQ(w.editor->caretPosition(), c.expectedCaret);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CharacterKeys,
    ::testing::Values(
        CharacterKeyCase{"RightOverAFlag", QString::fromUtf8("\U0001F1EB\U0001F1F7!"), 0, Qt::Key_Right,
                         Qt::NoModifier, QString::fromUtf8("\U0001F1EB\U0001F1F7!"), 4},
        CharacterKeyCase{"LeftOverMarks", QString::fromUtf8("ae\u0301"), 3, Qt::Key_Left, Qt::NoModifier,
                         QString::fromUtf8("ae\u0301"), 1},
        CharacterKeyCase{"BackspaceAZwjSequence", QString::fromUtf8("a\U0001F468\u200D\U0001F469"), 6,
                         Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("a"), 1},
        CharacterKeyCase{"DeleteASkinTone", QString::fromUtf8("\U0001F44D\U0001F3FDz"), 0, Qt::Key_Delete,
                         Qt::NoModifier, QStringLiteral("z"), 0},
        CharacterKeyCase{"CtrlBackspaceAWordOfAstralLetters", QString::fromUtf8("x \U0001D400\U0001D401"), 6,
                         Qt::Key_Backspace, Qt::ControlModifier, QStringLiteral("x "), 2},
        CharacterKeyCase{"OverwriteAnEmojiLeavesNoHalf", QString::fromUtf8("\U0001F600b"), 0, Qt::Key_X,
                         Qt::NoModifier, QStringLiteral("xb"), 1, true}),
    [](const auto &info) { return std::string(info.param.name); });

// A document editor takes the shared settings before it is given its
// document: the tab width must reach the document shown afterwards.
TEST(EasyEdit, TabWidthReachesASourceShownLater)
{
    Window w;
    w.editor->setUseGlobalSettings(true);
    TEasyEditSource later;
    later.setText(QStringLiteral("\tx"));
    w.editor->setSource(&later);
    const qreal blank = QFontMetricsF(w.editor->font()).horizontalAdvance(QLatin1Char(' '));
    const int tab = w.editor->positionRect(1).left() - w.editor->positionRect(0).left();
    EXPECT_EQ(qRound(tab / blank), EasyEditSettings().tabWidth());
    w.editor->setSource(nullptr);
}

// Typing a word and undoing takes the word away in one step, as the text
// source groups consecutive typing; a caret move in between starts a new step.
TEST(EasyEdit, TypedCharactersUndoTogether)
{
    Window w;
    w.editor->source()->loadDecoded(DocumentText{QStringLiteral("start ")});
    w.editor->setCaretPosition(6);
    QTest::keyClicks(w.editor, QStringLiteral("word"));
    EXPECT_EQ(w.editor->text(), QStringLiteral("start word"));
    w.editor->undo();
    EXPECT_EQ(w.editor->text(), QStringLiteral("start "));
    EXPECT_EQ(w.editor->caretPosition(), 6);
}

// With word wrap on, a jump to the end of a long page brings the caret into
// view without measuring every line in between.
TEST(EasyEdit, WrappedPageJumpsToItsEnd)
{
    Window w;
    w.editor->setWordWrap(true);
    w.editor->source()->setText(manyLines(50000) + QString(300, QLatin1Char('w')));
    QApplication::processEvents();
    w.editor->setFocus();
    QTest::keyClick(w.editor, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(w.editor->caretPosition(), w.editor->textLength());
    EXPECT_TRUE(w.editor->viewport()->rect().contains(w.editor->caretRect().center()));
    EXPECT_EQ(w.editor->horizontalScrollBar()->maximum(), 0) << "wrapped lines need no sideways scrolling";
}

// Undo through the real editor and its keys: one step per thing the user did
// (a paste, a deleted selection each stand alone), the selection a step
// replaced selected again, the ends of lines and a byte order mark exactly
// as the file had them, and the modified flag and the size a save writes in
// agreement with the bytes.
namespace {

void key(Window &w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w.editor, key, modifiers);
}
void paste(Window &w, const QString &text)
{
    QApplication::clipboard()->setText(text);
    key(w, Qt::Key_V, Qt::ControlModifier);
}
void undo(Window &w) { key(w, Qt::Key_Z, Qt::ControlModifier); }

struct UndoCase
{
    const char *name;
    QByteArray file;
    std::function<void(Window &)> script; // from Ctrl+Home
    QByteArray saved;                     // what a save writes then
    const char *selected;                 // the text selected then
    bool modified;
};

void PrintTo(const UndoCase &c, std::ostream *os) { *os << c.name; }

class EditorUndo : public ::testing::TestWithParam<UndoCase>
{
};

TEST_P(EditorUndo, LeavesWhatTheUserHad)
{
    Window w;
    TEasyEditSource *source = w.editor->source();
    source->loadEncoded(GetParam().file);
    key(w, Qt::Key_Home, Qt::ControlModifier);
    GetParam().script(w);
    EXPECT_EQ(source->encodedText(), GetParam().saved);
    EXPECT_EQ(source->fileSize(), GetParam().saved.size());
    EXPECT_EQ(source->modified(), GetParam().modified);
    EXPECT_EQ(w.editor->selectedText(), QString::fromUtf8(GetParam().selected));
    EXPECT_TRUE(source->invariantsHold());
}

INSTANTIATE_TEST_SUITE_P(Table, EditorUndo, ::testing::Values(
    // Type "," at the end of "hello world", paste " dear", Ctrl+Z once.
    UndoCase{"PasteAfterTypingUndoesAlone", "hello world",
             [](Window &w) {
                 key(w, Qt::Key_End);
                 QTest::keyClicks(w.editor, ",");
                 paste(w, " dear");
                 undo(w);
             },
             "hello world,", "", true},
    UndoCase{"DeletedOneCharacterSelectionUndoesAlone", "hello world",
             [](Window &w) {
                 key(w, Qt::Key_End);
                 QTest::keyClicks(w.editor, "s");
                 key(w, Qt::Key_Left, Qt::ShiftModifier);
                 key(w, Qt::Key_Delete);
                 undo(w);
             },
             "hello worlds", "s", true},
    UndoCase{"UndoSelectsWhatAPasteReplaced", "hello world",
             [](Window &w) {
                 key(w, Qt::Key_End);
                 for (int i = 0; i < 5; ++i)
                     key(w, Qt::Key_Left, Qt::ShiftModifier);
                 paste(w, "there");
                 undo(w);
             },
             "hello world", "world", false},
    UndoCase{"TypedWordAndBackspacesAreAStepEach", "hello",
             [](Window &w) {
                 key(w, Qt::Key_End);
                 QTest::keyClicks(w.editor, " you");
                 key(w, Qt::Key_Backspace);
                 key(w, Qt::Key_Backspace);
                 undo(w);
             },
             "hello you", "", true},
    // End on line 0, Delete, Ctrl+Z: unmodified, and the size is the file's.
    UndoCase{"DeletedLoneCrComesBack", "a\rb\r\nc\r\n",
             [](Window &w) {
                 key(w, Qt::Key_End);
                 key(w, Qt::Key_Delete);
                 undo(w);
             },
             "a\rb\r\nc\r\n", "", false},
    // ... then Z typed at the top keeps the lone CR.
    UndoCase{"DeletedLoneCrStaysAfterTheNextEdit", "a\rb\r\nc\r\n",
             [](Window &w) {
                 key(w, Qt::Key_End);
                 key(w, Qt::Key_Delete);
                 undo(w);
                 key(w, Qt::Key_Home, Qt::ControlModifier);
                 QTest::keyClicks(w.editor, "Z");
             },
             "Za\rb\r\nc\r\n", "", true},
    UndoCase{"BackspaceAtALineStartThenUndoRedoUndo", "a\rb\r\nc\r\n",
             [](Window &w) {
                 key(w, Qt::Key_Down);
                 key(w, Qt::Key_Backspace);
                 undo(w);
                 w.editor->redo();
                 undo(w);
             },
             "a\rb\r\nc\r\n", "", false},
    UndoCase{"TypingAtCtrlHomeGoesAfterTheByteOrderMark", "\xEF\xBB\xBF<p>",
             [](Window &w) { QTest::keyClicks(w.editor, "X"); }, "\xEF\xBB\xBFX<p>", "", true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
