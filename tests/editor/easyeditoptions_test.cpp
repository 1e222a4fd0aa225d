// The shared editor options that change how an editor shows its text and
// answers the mouse, each driven through a real editor given the settings.
#include "editor/easyedit.h"
#include "editor/easyeditsettings.h"
#include "text/easyeditsource.h"
#include "editorwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QFontMetricsF>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;

namespace {

using EO = TEasyEditorOption;

// An editor in a shown window, given a settings object of its own with the
// named options set.
struct Editor
{
    // The window is shown at 500 by 300 by showFocused, so mouse positions, paint rectangles and
    // viewport heights in the tests below are taken from a real on-screen layout.
    QMainWindow window;
    TEasyEdit *editor = new TEasyEdit;
    // Each fixture has its own settings object, so options set by one test never carry into
    // another.
    TEasyEditSettings settings;

    explicit Editor(std::initializer_list<std::pair<EO, bool>> options = {})
    {
        // Options are applied in list order, so if an option appears twice, its last value wins.
        for (const auto &[option, on] : options)
            settings.setOption(option, on);
        // Settings are applied before the window is shown, so the first paint already reflects the
        // chosen options.
        settings.applyTo(editor);
        qv::testing::showFocused(window, editor, QSize(500, 300));
    }

    void set(EO option, bool on)
    {
        // The whole settings object is applied again each time, so the editor holds every option
        // in force, not just the one changed.
        settings.setOption(option, on);
        settings.applyTo(editor);
    }

    // The viewport is rendered into a pixmap and turned into an image, so single pixels can be
    // read with pixelColor.
    QImage shot() const { return editor->viewport()->grab().toImage(); }

    // Pixels in rect that differ from the text's background.
    int inkIn(const QImage &image, const QRect &rect) const
    {
        // Any pixel that is not exactly the Base colour counts as ink, so faint anti-aliased edges
        // count too.
        const QColor base = editor->palette().color(QPalette::Base);
        int ink = 0;
        // The loops include both ends because QRect's right and bottom are inclusive; a rectangle
        // whose right is left of its left counts nothing.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                ink += image.pixelColor(x, y) != base;
        return ink;
    }

    // The on-screen rectangle of the character at position.
    QRect charRect(int position) const
    {
        // The cell runs from this position's left edge to the next position's left edge, one pixel
        // in on each side, so a thin caret standing on either edge stays outside it. For example,
        // edges at x=10 and x=18 give columns 11 to 17. The height comes from the left rectangle
        // only.
        const QRect left = editor->positionRect(position);
        const QRect right = editor->positionRect(position + 1);
        return QRect(QPoint(left.left() + 1, left.top()), QPoint(right.left() - 1, left.bottom()));
    }
};

} // namespace

// --- formatting marks

TEST(EditorOptions, FormattingMarksShowBlanksAndLineEndsAndKeepTheTabStops)
{
    Editor e;
    // The positions are four spaces at 0 to 3, the tab at 4, spaces at 5 and 6, the newline at 7
    // and 'x' at 8.
    e.editor->source()->setText(QStringLiteral("    \t  \nx"));
    const TabStops tabStops = e.editor->tabStops();
    // The left edge of position 5 is where the tab's advance ends, and it must not move when the
    // marks are turned on.
    const int tabEnd = e.editor->positionRect(5).left();
    // The joined rectangle covers every blank on the first line, from the first space through the
    // tab to the last space.
    const QRect blanks = e.charRect(0).united(e.charRect(6));
    const auto flags = [&] { return e.editor->paintFormattingMarks(); };

    EXPECT_EQ(e.inkIn(e.shot(), blanks), 0) << "off: blanks show as nothing";
    EXPECT_FALSE(flags());

    e.set(EO::eoPaintFormattingMarks, true);
    // Pending events are processed so that the repaint asked for by the option change has happened
    // before the grab.
    QApplication::processEvents();
    EXPECT_GT(e.inkIn(e.shot(), blanks), 0) << "on: the blanks are marked";
    EXPECT_TRUE(flags());
    // charRect(7) would stretch to position 8 on the next line, so the newline's cell is instead
    // given the size of the blank at 6.
    const QRect lineEnd(e.charRect(7).topLeft(), QSize(e.charRect(6).width(), e.charRect(6).height()));
    EXPECT_GT(e.inkIn(e.shot(), lineEnd), 0) << "on: the line's end is marked";
    // The marks must not change the layout, so the tab stops and the tab's end stay the same.
    EXPECT_EQ(e.editor->tabStops(), tabStops);
    EXPECT_EQ(e.editor->positionRect(5).left(), tabEnd) << "the tab still reaches its stop";

    // Another source shown in the editor shows the marks as well.
    TEasyEditSource other;
    other.setText(QStringLiteral("a b"));
    // The source is swapped while the option stays on, to check that the marks belong to the
    // editor rather than to the source shown.
    e.editor->setSource(&other);
    QApplication::processEvents();
    // Position 1 of "a b" is the space.
    EXPECT_GT(e.inkIn(e.shot(), e.charRect(1)), 0) << "another source shows its blanks marked too";
    EXPECT_EQ(e.editor->tabStops(), tabStops);

    e.set(EO::eoPaintFormattingMarks, false);
    QApplication::processEvents();
    EXPECT_EQ(e.inkIn(e.shot(), e.charRect(1)), 0);
    EXPECT_EQ(e.editor->tabStops(), tabStops);
    // The local source is destroyed before the fixture, so it is detached here to leave the editor
    // with no pointer to it.
    e.editor->setSource(nullptr);
}

TEST(EditorOptions, FreshSettingsLeaveTheNewOptionsOff)
{
    const TEasyEditSettings fresh;
    // Each of these options starts off, but dragging starts on.
    EXPECT_FALSE(fresh.option(EO::eoPaintFormattingMarks));
    EXPECT_FALSE(fresh.option(EO::eoHighlightBrackets));
    EXPECT_FALSE(fresh.option(EO::eoDblClickLine));
    EXPECT_FALSE(fresh.option(EO::eoMoveOnRightClick));
    EXPECT_FALSE(fresh.option(EO::eoCenterOnBookmark));
    EXPECT_FALSE(fresh.option(EO::eoOverwriteCaret));
    EXPECT_TRUE(fresh.option(EO::eoEnableDragging));
}

// --- brackets

struct BracketCase
{
    const char *name;
    QString text;
    int caret;
    // The caret is the position reached by pressing Right that many times from the start.
    QList<int> marked; // positions of the marked brackets, in order
};

// GoogleTest prints the parameter with this function, so a failing case shows as its name.
void PrintTo(const BracketCase &c, std::ostream *os) { *os << c.name; }

class BracketHighlight : public ::testing::TestWithParam<BracketCase> {};

static QList<int> markedPositions(const TEasyEdit *editor)
{
    return editor->markedBrackets();
}

TEST_P(BracketHighlight, MarksTheBracketBesideTheCaretAndItsPair)
{
    const BracketCase &c = GetParam();
    Editor e({{EO::eoHighlightBrackets, true}});
    e.editor->source()->setText(c.text);
    // Arrive by the keys, as the user does.
    e.editor->setCaretPosition(0);
    // One Right press per position; the ASSERT below stops the test if the keys landed somewhere
    // else.
    for (int i = 0; i < c.caret; ++i)
        QTest::keyClick(e.editor, Qt::Key_Right);
    ASSERT_EQ(e.editor->caretPosition(), c.caret);
    EXPECT_EQ(markedPositions(e.editor), c.marked);

    e.set(EO::eoHighlightBrackets, false);
    EXPECT_TRUE(e.editor->markedBrackets().isEmpty()) << "off: nothing marked";
}

// Some worked cases: AfterClosing marks 0 and 2, so angle brackets count. In "{[{}]}", caret 6
// follows the '}' at 5, which pairs with 0. In AcrossLines, '{' at 0 pairs with '}' at 8 past the
// newlines. In "([)]", '(' pairs with ')' at 2, skipping '['. With 6000 characters between them,
// the pair is beyond the search and nothing is marked.
INSTANTIATE_TEST_SUITE_P(
    EditorOptions, BracketHighlight,
    ::testing::Values(
        BracketCase{"BeforeOpening", QStringLiteral("a(b)c"), 1, {1, 3}},
        BracketCase{"AfterOpening", QStringLiteral("a(b)c"), 2, {1, 3}},
        BracketCase{"AfterClosing", QStringLiteral("<p>"), 3, {0, 2}},
        BracketCase{"NestedOuter", QStringLiteral("((x))"), 0, {0, 4}},
        BracketCase{"NestedInner", QStringLiteral("((x))"), 1, {1, 3}},
        BracketCase{"NestedFromTheEnd", QStringLiteral("{[{}]}"), 6, {0, 5}},
        BracketCase{"AcrossLines", QStringLiteral("{\n  [a]\n}"), 0, {0, 8}},
        BracketCase{"OtherKindsDoNotCount", QStringLiteral("([)]"), 0, {0, 2}},
        BracketCase{"Unpaired", QStringLiteral("(a"), 0, {}},
        BracketCase{"NoBracket", QStringLiteral("abc"), 1, {}},
        BracketCase{"PairOutOfReach", QStringLiteral("(") + QString(6000, QLatin1Char('x')) + QStringLiteral(")"), 0, {}}),
    [](const ::testing::TestParamInfo<BracketCase> &info) { return std::string(info.param.name); });

TEST(EditorOptions, BracketMarksFollowTheCaretAndTheText)
{
    Editor e({{EO::eoHighlightBrackets, true}});
    // '(' is at 2 and ')' is at 4; End puts the caret at 7, where no bracket is beside it.
    e.editor->source()->setText(QStringLiteral("x (a) y"));
    e.editor->setCaretPosition(2);
    EXPECT_EQ(markedPositions(e.editor), (QList<int>{2, 4}));
    QTest::keyClick(e.editor, Qt::Key_End);
    EXPECT_TRUE(e.editor->markedBrackets().isEmpty()) << "caret moved away";
    // A bracket typed makes a pair with the one before.
    e.editor->setCaretPosition(4);
    // Typing at 4 gives "x (a() y", where the new '(' at 4 takes the ')' at 5, leaving the '(' at
    // 2 with no pair.
    QTest::keyClicks(e.editor, QStringLiteral("("));
    e.editor->setCaretPosition(2);
    EXPECT_TRUE(e.editor->markedBrackets().isEmpty()) << "(a() has no pair for the first";
    QTest::keyClick(e.editor, Qt::Key_End);
    // After End the caret is at 8, so the typed ')' lands at 8 and pairs with the '(' at 2.
    QTest::keyClicks(e.editor, QStringLiteral(")"));
    EXPECT_EQ(markedPositions(e.editor), (QList<int>{2, 8}));
}

// Moving the caret through text without brackets repaints no more than the
// caret's own line.
TEST(EditorOptions, CaretMovesWithoutBracketsDoNotRepaintTheView)
{
    Editor e({{EO::eoHighlightBrackets, true}});
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("plain words on a line\n");
    // Thirty lines without a single bracket, so no bracket mark can ever appear or go away.
    e.editor->source()->setText(text);
    e.editor->setCaretPosition(0);
    QApplication::processEvents();

    // The filter records the tallest paint rectangle the viewport receives and lets every event
    // through.
    struct PaintWatch : QObject
    {
        int widest = 0;
        bool eventFilter(QObject *, QEvent *ev) override
        {
            if (ev->type() == QEvent::Paint)
                widest = qMax(widest, static_cast<QPaintEvent *>(ev)->rect().height());
            return false;
        }
    } watch;
    // The filter is installed only after the earlier processEvents, so the first full paint is not
    // counted.
    e.editor->viewport()->installEventFilter(&watch);
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(e.editor, Qt::Key_Right);
        QApplication::processEvents();
    }
    e.editor->viewport()->removeEventFilter(&watch);
    const int lineHeight = e.editor->caretRect().height();
    // Two line heights allow for the caret's line plus some slack; a repaint of the whole
    // 300-pixel view would fail this.
    EXPECT_LE(watch.widest, 2 * lineHeight);
}

// --- the mouse

namespace {

// Positions: "alpha" 0 to 4, "beta" 6 to 9, "gamma" 11 to 15, the newline at 16, "second" 17 to
// 22, "line" 24 to 27.
const QString ThreeWords = QStringLiteral("alpha beta gamma\nsecond line");

// The middle of the character at position, in viewport coordinates.
QPoint charCentre(const TEasyEdit *editor, int position)
{
    const QRect left = editor->positionRect(position);
    // The x is halfway between the centres of this position and the next.
    return QPoint((left.center().x() + editor->positionRect(position + 1).center().x()) / 2, left.center().y());
}

// A point a quarter of the way into the character at position, in viewport
// coordinates: a click there puts the caret before it whatever the font's
// advance widths (its middle is where the hit test turns to the next one).
QPoint insideChar(const TEasyEdit *editor, int position)
{
    const QRect left = editor->positionRect(position);
    const int right = editor->positionRect(position + 1).center().x();
    // For example, centres at 10 and 18 give x = 10 + 8/4 = 12.
    return QPoint(left.center().x() + (right - left.center().x()) / 4, left.center().y());
}

void sendMouse(TEasyEdit *editor, QEvent::Type type, Qt::MouseButton button, int position)
{
    const QPointF at = insideChar(editor, position);
    // A move carries no changed button and a release holds no buttons, following Qt's convention
    // for these event fields.
    QMouseEvent event(type, at, editor->viewport()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    // The event is sent to the viewport and handled at once, with no event-loop round trip.
    QApplication::sendEvent(editor->viewport(), &event);
}

} // namespace

TEST(EditorOptions, DoubleClickSelectsTheWordOrTheWholeLine)
{
    for (const bool line : {false, true}) {
        SCOPED_TRACE(line ? "double click line" : "double click word");
        // A fresh editor is built for each pass, so the second pass starts from the first's
        // defaults.
        Editor e({{EO::eoDblClickLine, line}});
        e.editor->source()->setText(ThreeWords);
        // Position 7 is the 'e' of "beta".
        QTest::mouseDClick(e.editor->viewport(), Qt::LeftButton, {}, insideChar(e.editor, 7));
        EXPECT_EQ(e.editor->selectedText(), line ? "alpha beta gamma" : "beta");
    }
}

struct RightClickCase
{
    const char *name;
    bool moveOnRightClick;
    int selectFrom, selectLength; // before the click
    int clickAt;
    int caretAfter, selectionAfter;
};

void PrintTo(const RightClickCase &c, std::ostream *os) { *os << c.name; }

class RightClick : public ::testing::TestWithParam<RightClickCase> {};

TEST_P(RightClick, MovesTheCaretOnlyWhenAskedAndOutsideTheSelection)
{
    const RightClickCase &c = GetParam();
    Editor e({{EO::eoMoveOnRightClick, c.moveOnRightClick}});
    e.editor->source()->setText(ThreeWords);
    e.editor->setSelection(c.selectFrom, c.selectLength);
    // The context menu asks where the caret is when it opens.
    e.editor->setContextMenuPolicy(Qt::CustomContextMenu);
    int caretAtMenu = -1;
    QObject::connect(e.editor, &QWidget::customContextMenuRequested, e.editor,
                     [&] { caretAtMenu = e.editor->caretPosition(); });
    // The menu event comes between press and release, so the caret is read before the release
    // could move it.
    sendMouse(e.editor, QEvent::MouseButtonPress, Qt::RightButton, c.clickAt);
    const QPoint at = insideChar(e.editor, c.clickAt);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, e.editor->viewport()->mapToGlobal(at));
    QApplication::sendEvent(e.editor->viewport(), &menu);
    sendMouse(e.editor, QEvent::MouseButtonRelease, Qt::RightButton, c.clickAt);
    EXPECT_EQ(caretAtMenu, c.caretAfter);
    EXPECT_EQ(e.editor->caretPosition(), c.caretAfter);
    EXPECT_EQ(e.editor->selectionLength(), c.selectionAfter);
}

// In OnInsideSelectionKeepsIt, "beta" (6, length 4) is selected and the click at 8 falls inside
// it, so the caret stays at its end, 10, and the selection is kept. Position 12 is the 'a' in
// "gamma", and 20 is the 'o' in "second".
INSTANTIATE_TEST_SUITE_P(EditorOptions, RightClick,
                         ::testing::Values(RightClickCase{"OffCaretStays", false, 0, 0, 12, 0, 0},
                                           RightClickCase{"OnCaretMoves", true, 0, 0, 12, 12, 0},
                                           RightClickCase{"OnOutsideSelectionDropsIt", true, 0, 5, 12, 12, 0},
                                           RightClickCase{"OnInsideSelectionKeepsIt", true, 6, 4, 8, 10, 4},
                                           RightClickCase{"OnOtherLine", true, 0, 0, 20, 20, 0}),
                         [](const ::testing::TestParamInfo<RightClickCase> &info) { return std::string(info.param.name); });

TEST(EditorOptions, BookmarkJumpCentresItsLineOnlyWhenAsked)
{
    for (const bool centre : {false, true}) {
        SCOPED_TRACE(centre ? "centred" : "just shown");
        Editor e({{EO::eoCenterOnBookmark, centre}});
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QString::number(i);
        e.editor->source()->setText(lines.join(QLatin1Char('\n')));
        e.editor->setCaretLineColumn(100, 0);
        e.editor->toggleBookmark(3);
        e.editor->setCaretPosition(0);
        e.editor->verticalScrollBar()->setValue(0);
        e.editor->gotoBookmark(3);
        QApplication::processEvents();
        EXPECT_EQ(e.editor->caretLine(), 100);
        const QRect caret = e.editor->caretRect();
        const int height = e.editor->viewport()->height();
        ASSERT_TRUE(caret.top() >= 0 && caret.bottom() <= height) << "the line is in view";
        if (centre)
            EXPECT_NEAR(caret.center().y(), height / 2, 2 * caret.height());
        else
            EXPECT_GT(caret.center().y(), height - 2 * caret.height()) << "scrolled just far enough";
    }
}

TEST(EditorOptions, PressInTheSelectionDragsItOrStartsANewSelection)
{
    for (const bool dragging : {true, false}) {
        SCOPED_TRACE(dragging ? "dragging on" : "dragging off");
        Editor e({{EO::eoEnableDragging, dragging}});
        e.editor->source()->setText(ThreeWords);
        e.editor->setSelection(0, 5); // "alpha"
        // Position 2 is inside the selected "alpha".
        sendMouse(e.editor, QEvent::MouseButtonPress, Qt::LeftButton, 2);
        if (dragging) {
            // The selection stays, to be dragged once the mouse moves.
            EXPECT_EQ(e.editor->selectedText(), "alpha");
            // Releasing without a move ends the drag attempt, and continue skips the checks for
            // the other mode.
            sendMouse(e.editor, QEvent::MouseButtonRelease, Qt::LeftButton, 2);
            continue;
        }
        // With dragging off, the press at 2 starts a new selection, and dragging to 9 selects
        // positions 2 to 8, "pha bet".
        sendMouse(e.editor, QEvent::MouseMove, Qt::LeftButton, 9);
        sendMouse(e.editor, QEvent::MouseButtonRelease, Qt::LeftButton, 9);
        EXPECT_EQ(e.editor->selectionStart(), 2);
        EXPECT_EQ(e.editor->selectedText(), "pha bet");
    }
}

// Text selected with the mouse or the keys becomes the primary selection,
// and a middle click pastes the primary selection at the click.
TEST(EditorOptions, MiddleClickPastesWhatWasSelected)
{
    // Without a primary selection on this platform, the clipboard stands in.
    const QClipboard::Mode primary =
        QApplication::clipboard()->supportsSelection() ? QClipboard::Selection : QClipboard::Clipboard;
    // The clipboard is cleared first, so text left there earlier cannot satisfy the check when it
    // stands in for the primary selection.
    QApplication::clipboard()->clear(QClipboard::Clipboard);
    Editor e;
    e.editor->setPrimarySelectionMode(primary);
    e.editor->source()->setText(ThreeWords);
    // Dragging from 6 to 10 selects "beta".
    sendMouse(e.editor, QEvent::MouseButtonPress, Qt::LeftButton, 6);
    sendMouse(e.editor, QEvent::MouseMove, Qt::LeftButton, 10);
    sendMouse(e.editor, QEvent::MouseButtonRelease, Qt::LeftButton, 10);
    ASSERT_EQ(e.editor->selectedText(), "beta");
    EXPECT_EQ(QApplication::clipboard()->text(primary), "beta");

    // Pasting the 4 characters at 17 leaves the caret at 17 + 4 = 21.
    sendMouse(e.editor, QEvent::MouseButtonPress, Qt::MiddleButton, 17); // the start of "second"
    sendMouse(e.editor, QEvent::MouseButtonRelease, Qt::MiddleButton, 17);
    EXPECT_EQ(e.editor->text(), "alpha beta gamma\nbetasecond line");
    EXPECT_EQ(e.editor->caretPosition(), 21);
    e.editor->undo();
    EXPECT_EQ(e.editor->text(), ThreeWords) << "the paste undoes as one step";

    // Shift and the arrow keys select too.
    e.editor->setCaretPosition(0);
    // Five Shift+Right presses from 0 select "alpha", which must also reach the primary selection.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(e.editor, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(primary), "alpha");
    // The press alone pastes, with no release, putting "alpha" in front of "beta" at 6.
    sendMouse(e.editor, QEvent::MouseButtonPress, Qt::MiddleButton, 6);
    EXPECT_EQ(e.editor->text(), "alpha alphabeta gamma\nsecond line");

    // A read-only editor takes nothing in.
    e.editor->setReadOnly(true);
    // The text stays as it was after the earlier paste.
    sendMouse(e.editor, QEvent::MouseButtonPress, Qt::MiddleButton, 0);
    EXPECT_EQ(e.editor->text(), "alpha alphabeta gamma\nsecond line");
}

// --- the caret in overwrite mode

struct CaretCase
{
    const char *name;
    // overwriteMode and overwriteCaret are the inputs, and block is whether a caret covering the
    // whole cell is expected.
    bool overwriteMode, overwriteCaret, block;
};

void PrintTo(const CaretCase &c, std::ostream *os) { *os << c.name; }

class OverwriteCaret : public ::testing::TestWithParam<CaretCase> {};

TEST_P(OverwriteCaret, CoversACharacterOnlyInOverwriteModeWhenAsked)
{
    const CaretCase &c = GetParam();
    const int flashTime = QApplication::cursorFlashTime();
    // With a flash time of 0, the caret is always drawn, so the grab cannot catch it in its off
    // phase.
    QApplication::setCursorFlashTime(0); // a caret that does not blink
    {
        Editor e({{EO::eoOverwriteCaret, c.overwriteCaret}});
        e.editor->source()->setText(QStringLiteral("a   b"));
        e.editor->setOverwriteMode(c.overwriteMode);
        // Position 2 has blanks on both sides, so no glyph ink can fall inside its cell.
        e.editor->setCaretPosition(2); // on a blank
        QApplication::processEvents();
        // The blank's cell, short of the edge where a thin caret stands.
        const QPoint mid = charCentre(e.editor, 2);
        const QRect caret = e.editor->caretRect();
        const int halfWidth = QFontMetricsF(e.editor->font()).horizontalAdvance(QLatin1Char(' ')) / 2;
        // The cell is the blank's width around its middle, inset 2 pixels on every side, which
        // leaves out a thin caret standing at the left edge.
        const QRect cell(QPoint(mid.x() - halfWidth + 2, caret.top() + 2), QPoint(mid.x() + halfWidth - 2, caret.bottom() - 2));
        const int ink = e.inkIn(e.shot(), cell);
        if (c.block)
            EXPECT_GT(ink, cell.width() * cell.height() / 2);
        else
            EXPECT_EQ(ink, 0);
    }
    // The global flash time is restored only after the editor's scope has closed.
    QApplication::setCursorFlashTime(flashTime);
}

// In InsertMode the option is on, yet a thin caret is still expected.
INSTANTIATE_TEST_SUITE_P(EditorOptions, OverwriteCaret,
                         ::testing::Values(CaretCase{"OverwriteShown", true, true, true},
                                           CaretCase{"OverwriteNotShown", true, false, false},
                                           CaretCase{"InsertMode", false, true, false}),
                         [](const ::testing::TestParamInfo<CaretCase> &info) { return std::string(info.param.name); });

// Text dropped from elsewhere goes in where it is dropped, selected, as one
// undo step; a read-only editor takes none.
TEST(EditorOptions, DroppedTextGoesInWhereItIsDropped)
{
    Editor e;
    e.editor->source()->loadDecoded(DocumentText{ThreeWords});
    QMimeData data;
    data.setText(QStringLiteral("new "));
    const QPoint at = e.editor->positionRect(6).center() + QPoint(0, 0);
    const auto drop = [&] {
        // The drag-enter event is sent first, so the viewport has seen the drag before the drop
        // arrives.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.editor->viewport(), &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.editor->viewport(), &dropped);
    };
    drop();
    // "new " goes in at 6, before "beta".
    EXPECT_EQ(e.editor->text(), QStringLiteral("alpha new beta gamma\nsecond line"));
    EXPECT_EQ(e.editor->selectedText(), QStringLiteral("new "));
    e.editor->undo();
    EXPECT_EQ(e.editor->text(), ThreeWords);
    e.editor->setReadOnly(true);
    // The same drop into a read-only editor must leave the text unchanged.
    drop();
    EXPECT_EQ(e.editor->text(), ThreeWords);
}
