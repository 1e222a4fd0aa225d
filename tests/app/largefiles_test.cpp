// Real-size files through the real main window, status bar included: open,
// type, save, close, start again with them in the reopen list. (Every change
// of the text refreshes the status panels and the enabling; with a file still
// loading, that once re-entered the loader until the stack overflowed.)
#include "mainwindowfixture.h"

#include "app/filemod.h"
#include "editor/editorhighlighter.h"
#include "highlight/easyeditorparser.h"
#include "waituntil.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace qv {
namespace {

// A page with the constructs the HTML rules care about, in lines.
QByteArray page(qint64 bytes)
{
    QByteArray out = "<!DOCTYPE html>\n<html>\n<head>\n<style>\np { color: #333; }\n</style>\n</head>\n<body>\n";
    for (int n = 0; out.size() < bytes; ++n) {
        const QByteArray i = QByteArray::number(n);
        out += "<div id=\"d" + i + "\">\n  <p>Paragraph " + i + " with <a href=\"p" + i
               + ".html\">a link</a> &amp; <b>bold</b> text.</p> <!-- " + i + " -->\n</div>\n";
    }
    return out + "</body>\n</html>\n";
}

// One line of minified markup, without a final line break.
[[maybe_unused]] QByteArray singleLine(qint64 bytes)
{
    const QByteArray unit = "<p class=\"x\">text &amp; <b>more</b></p>";
    return unit.repeated(int(bytes / unit.size()) + 1);
}

// The program itself: a compiled file, neither UTF-8 nor text.
[[maybe_unused]] QByteArray compiledProgram(qint64)
{
    QFile file(QCoreApplication::applicationFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct LargeFile
{
    const char *name;
    QByteArray (*content)(qint64 bytes);
    qint64 bytes;
    const char *typed;
};

void PrintTo(const LargeFile &c, std::ostream *os) { *os << c.name; }

class LargeFiles : public MainWindowTest, public ::testing::WithParamInterface<LargeFile>
{
protected:
    QLabel *sizePanel() const { return m_window->findChild<QLabel *>(QStringLiteral("StatPanel3")); }
};

TEST_P(LargeFiles, OpenTypeSaveCloseAndReopen)
{
    const LargeFile &c = GetParam();
    const QByteArray original = c.content(c.bytes);
    const QString path = writeFile(QStringLiteral("%1.html").arg(QLatin1String(c.name)), original);
    const QByteArray typed(c.typed);

    TfrmMain *window = start();
    ASSERT_TRUE(window->documents().OpenDocument(path));
    // A large page comes in on a thread of its own, whoever opens it.
    ASSERT_TRUE(waitUntil([&] { return !window->documents().isLoading(0); }, 120000));
    TEasyEdit *editor = window->documents().CurrentEditor();
    TEasyEditSource *source = editor->source();
    EXPECT_EQ(sizePanel()->text(), QStringLiteral("Size: %1 bytes").arg(original.size()));

    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    for (const char key : typed) {
        if (key == '\n')
            QTest::keyClick(editor, Qt::Key_Return);
        else
            QTest::keyClick(editor, key);
    }
    EXPECT_EQ(sizePanel()->text(), QStringLiteral("Size: %1 bytes").arg(original.size() + typed.size()));
    EXPECT_TRUE(window->action("ActionSave")->isEnabled());
    window->action("ActionSave")->trigger();
    EXPECT_FALSE(source->modified());
    ASSERT_EQ(readFile(path), original + typed) << "the file as saved";
    ASSERT_TRUE(closeWindow());

    window = start();
    ASSERT_EQ(tabNames(), QStringList{path}) << "reopened from the list of the last exit";
    // A large page comes in on a thread of its own.
    ASSERT_TRUE(waitUntil([&] { return !window->documents().isLoading(0); }, 120000));
    source = window->documents().CurrentDocument()->Src();
    EXPECT_EQ(sizePanel()->text(), QStringLiteral("Size: %1 bytes").arg(original.size() + typed.size()));
    EXPECT_FALSE(source->modified());
    EXPECT_EQ(source->encodedText(), original + typed);
    ASSERT_TRUE(closeWindow());
}

// The heavy files build as a test of their own, so that both run side by side.
#ifndef QV_HEAVY_FILES
// The main window at a set size, for tests that look at what the editor shows.
class SizedWindow : public MainWindowTest
{
protected:
    // Opens a page of content as file name; false when it did not open.
    bool openPage(const QString &name, const QByteArray &content)
    {
        const QString path = writeFile(name, content);
        TfrmMain *window = start();
        window->resize(1000, 700);
        return window->documents().OpenDocument(path)
               && waitUntil([&] { return !window->documents().isLoading(window->documents().ActiveDocumentIndex()); },
                            120000);
    }
    TEasyEdit *currentEditor() const { return m_window->documents().CurrentEditor(); }
};

// A page that is one line of megabytes: Ctrl+End brings the caret into view
// at the line's end (the horizontal scroll bar at its end), and what is
// typed there shows.
class LongLine : public SizedWindow
{
};

TEST_F(LongLine, EndOfAMegabyteLineIsInViewAndTypingThereShows)
{
    ASSERT_TRUE(openPage(QStringLiteral("minified.html"), singleLine(5 * 1024 * 1024)));
    TEasyEdit *editor = currentEditor();
    editor->setFocus();
    QApplication::processEvents();

    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(editor->caretPosition(), editor->textLength());
    const QRect viewport = editor->viewport()->rect();
    const QRect caret = editor->caretRect();
    EXPECT_TRUE(viewport.contains(caret.center())) << caret.x() << "," << caret.y();
    QScrollBar *bar = editor->horizontalScrollBar();
    EXPECT_GT(bar->maximum(), 1000000) << "the bar spans the whole line";
    EXPECT_GE(bar->value() + bar->pageStep(), bar->maximum()) << "the bar is at its end";

    const QImage before = editor->viewport()->grab().toImage();
    QTest::keyClick(editor, 'W');
    QApplication::processEvents();
    const QImage after = editor->viewport()->grab().toImage();
    const QRect typed = editor->positionRect(editor->caretPosition() - 1).united(editor->caretRect()).adjusted(-2, 0, 2, 0);
    int changed = 0;
    for (int y = typed.top(); y <= typed.bottom(); ++y)
        for (int x = qMax(0, typed.left()); x <= qMin(typed.right(), after.width() - 1); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_GT(changed, 10) << "the typed character is painted at the caret";
    EXPECT_TRUE(editor->text().endsWith(QLatin1Char('W')));
    EXPECT_TRUE(viewport.contains(editor->caretRect().center()));
}

// Pixels of the view in a colour of their own (not a grey between the text
// and its background): the marks of the colouring.
int colouredPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += qMax(qMax(c.red(), c.green()), c.blue()) - qMin(qMin(c.red(), c.green()), c.blue()) > 60;
        }
    return count;
}

// Waits, as the user does, until the colouring has gone through the text.
bool waitForColouring(TEasyEdit *editor)
{
    QElapsedTimer clock;
    clock.start();
    while (!editor->highlighter()->isComplete() && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    return editor->highlighter()->isComplete();
}

// The end of a minified page is coloured once the colouring has come there,
// lexed from a place before the columns in view; back at the start, the
// horizontal scroll bar is back at its start too.
TEST_F(LongLine, EndIsColouredAndCtrlHomeBringsTheBarBack)
{
    ASSERT_TRUE(openPage(QStringLiteral("minified.html"), singleLine(5 * 1024 * 1024)));
    TEasyEdit *editor = currentEditor();
    editor->setFocus();
    QApplication::processEvents();
    // Tags in red, whatever colours the profile starts with.
    auto *parser = dynamic_cast<highlight::TEasyEditorParser *>(editor->parser());
    ASSERT_NE(parser, nullptr);
    const int tag = parser->Styles().IndexOfName("thtmltag");
    ASSERT_GE(tag, 0);
    parser->Styles()[tag]->SetFontColor(highlight::clRed);
    QApplication::processEvents();
    const int colouredAtStart = colouredPixels(editor->viewport()->grab().toImage());
    ASSERT_GT(colouredAtStart, 50) << "the start of the line is coloured";

    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(waitForColouring(editor));
    EXPECT_GT(colouredPixels(editor->viewport()->grab().toImage()), colouredAtStart / 2)
        << "the end of the line is coloured";

    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(editor->caretPosition(), 0);
    EXPECT_EQ(editor->horizontalScrollBar()->value(), 0) << "the text shows from column 0";
}

// With word wrap, a line goes by rows: Up and Down move the caret a row and
// keep its x, Page Down moves caret and view by a page of rows, Home and End
// go to the ends of the row, and Ctrl+End shows the last row. A line up to a
// few thousand characters is laid out whole; a longer one finds its rows
// from the characters' widths and lays out only those in view.
class WrappedLine : public SizedWindow, public ::testing::WithParamInterface<int>
{
protected:
    // Words of markup, at least as many characters as the case's line has.
    static QByteArray longLine()
    {
        QByteArray words;
        while (words.size() < GetParam())
            words += "lorem <b>ipsum</b> dolor sit amet, ";
        return words;
    }
};

TEST_P(WrappedLine, KeysGoByRows)
{
    const QByteArray words = longLine();
    ASSERT_TRUE(
        openPage(QStringLiteral("wrapped.html"), "<p>first</p>\n" + words + "\n" + QByteArray("<p>last</p>\n").repeated(60)));
    TEasyEdit *editor = currentEditor();
    editor->setWordWrap(true);
    editor->setFocus();
    QApplication::processEvents();
    const int rowHeight = editor->caretRect().height();
    const auto rowOfCaret = [&] { return editor->caretRect().top() / rowHeight; };

    // Into the long line, to its tenth column.
    QTest::keyClick(editor, Qt::Key_Down);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(editor, Qt::Key_Right);
    const int x = editor->caretRect().left();
    const int top = rowOfCaret();
    for (int row = 1; row <= 3; ++row) {
        QTest::keyClick(editor, Qt::Key_Down);
        EXPECT_EQ(editor->caretLine(), 1);
        EXPECT_EQ(rowOfCaret(), top + row);
        EXPECT_NEAR(editor->caretRect().left(), x, QFontMetrics(editor->font()).maxWidth()) << "row " << row;
    }
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(rowOfCaret(), top + 2);

    // End and Home stay in the row.
    const int before = editor->caretPosition();
    QTest::keyClick(editor, Qt::Key_End);
    EXPECT_GT(editor->caretPosition(), before);
    EXPECT_EQ(rowOfCaret(), top + 2);
    EXPECT_LT(editor->caretColumn(), editor->source()->lineLength(1));
    QTest::keyClick(editor, Qt::Key_Home);
    EXPECT_LT(editor->caretPosition(), before);
    EXPECT_GT(editor->caretColumn(), 0);
    EXPECT_EQ(rowOfCaret(), top + 2);
    EXPECT_LE(editor->caretRect().left(), TEasyEdit::TextMargin + 1);

    // A page of rows down: the caret keeps its place in the view.
    QScrollBar *bar = editor->verticalScrollBar();
    const int rows = editor->viewport()->height() / rowHeight;
    EXPECT_GE(bar->maximum(), GetParam() / 200) << "the bar counts rows";
    const int value = bar->value();
    const int caretTop = editor->caretRect().top();
    QTest::keyClick(editor, Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), value + rows - 1);
    EXPECT_EQ(editor->caretRect().top(), caretTop);

    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(editor->caretPosition(), editor->textLength());
    EXPECT_TRUE(editor->viewport()->rect().contains(editor->caretRect().center()));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(editor->horizontalScrollBar()->maximum(), 0);
    // Up from the last lines comes into the long line's last row.
    for (int i = 0; i < 61; ++i)
        QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(editor->caretLine(), 1);
    EXPECT_GT(editor->caretColumn(), GetParam() - 200);
    EXPECT_TRUE(editor->viewport()->rect().contains(editor->caretRect().center()));
}

// Word wrap switched on with the caret far down keeps the caret in view;
// a view that starts part-way through a wrapped line numbers that line on
// its top row.
TEST_P(WrappedLine, WrapKeepsTheCaretInViewAndTheTopRowNumbered)
{
    const QByteArray words = longLine();
    QByteArray text;
    for (int i = 0; i < 300; ++i)
        text += "<p>line " + QByteArray::number(i) + "</p>" + QByteArray(" <b>wide</b>").repeated(i > 200 ? 20 : 0)
                + "\n" + (i % 50 == 7 ? words + "\n" : QByteArray());
    ASSERT_TRUE(openPage(QStringLiteral("wrapped.html"), text));
    TEasyEdit *editor = currentEditor();
    editor->setWordWrap(false);
    editor->setFocus();
    QApplication::processEvents();
    editor->gotoLine(290);
    QApplication::processEvents();
    ASSERT_TRUE(editor->viewport()->rect().contains(editor->caretRect().center()));

    editor->setWordWrap(true);
    QApplication::processEvents();
    EXPECT_EQ(editor->caretLine(), 290);
    EXPECT_TRUE(editor->viewport()->rect().contains(editor->caretRect().center()))
        << "caret at y " << editor->caretRect().center().y();
    EXPECT_GT(editor->firstVisibleLine(), 200);

    // The view from the long line's second row: its number stands on the
    // top row of the gutter.
    const int longLine = 8;
    editor->gotoLine(longLine);
    QApplication::processEvents();
    const int rowHeight = editor->caretRect().height();
    QScrollBar *bar = editor->verticalScrollBar();
    bar->setValue(bar->value() + editor->caretRect().top() / rowHeight + 1);
    QApplication::processEvents();
    ASSERT_EQ(editor->firstVisibleLine(), longLine);
    ASSERT_LT(editor->positionRect(editor->source()->lineStart(longLine)).top(), 0) << "the line starts above the view";
    const QImage shot = editor->grab().toImage();
    const QRect topRow(0, editor->viewport()->geometry().top(), editor->viewport()->geometry().left(), rowHeight);
    int ink = 0;
    for (int y = topRow.top(); y <= topRow.bottom(); ++y)
        for (int x = topRow.left(); x <= topRow.right(); ++x)
            ink += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(ink, 5) << "a line number on the top row";
}

INSTANTIATE_TEST_SUITE_P(Table, WrappedLine, ::testing::Values(3000, 1024 * 1024),
                         [](const auto &info) { return info.param < 4096 ? "LaidOutWhole" : "RowsFromWidths"; });

INSTANTIATE_TEST_SUITE_P(Table, LargeFiles, ::testing::Values(
    LargeFile{"Page40K", page, 40 * 1024, "<p>typed</p>\n"},
    LargeFile{"Page10M", page, 10 * 1024 * 1024, "<p>typed</p>\n"},
    LargeFile{"SingleLine5M", singleLine, 5 * 1024 * 1024, "<i>"}),
    [](const auto &info) { return std::string(info.param.name); });
#else
INSTANTIATE_TEST_SUITE_P(Table, LargeFiles, ::testing::Values(
    LargeFile{"Page50M", page, 50 * 1024 * 1024, "<p>typed</p>\n"},
    LargeFile{"CompiledProgram", compiledProgram, 0, "x"}),
    [](const auto &info) { return std::string(info.param.name); });
#endif

} // namespace
} // namespace qv
