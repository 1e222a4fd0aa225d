// Real-size files through the real main window, status bar included: open,
// type, save, close, start again with them in the reopen list. (Every change
// of the text refreshes the status panels and the enabling; with a file still
// loading, that once re-entered the loader until the stack overflowed.)
#include "mainwindowfixture.h"

#include "app/filemod.h"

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
QByteArray singleLine(qint64 bytes)
{
    const QByteArray unit = "<p class=\"x\">text &amp; <b>more</b></p>";
    return unit.repeated(int(bytes / unit.size()) + 1);
}

// The program itself: a compiled file, neither UTF-8 nor text.
QByteArray compiledProgram(qint64)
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
    source = window->documents().CurrentDocument()->Src();
    EXPECT_EQ(sizePanel()->text(), QStringLiteral("Size: %1 bytes").arg(original.size() + typed.size()));
    EXPECT_FALSE(source->modified());
    EXPECT_EQ(source->encodedText(), original + typed);
    ASSERT_TRUE(closeWindow());
}

// The heavy files build as a test of their own, so that both run side by side.
#ifndef QV_HEAVY_FILES
// A page that is one line of megabytes: Ctrl+End brings the caret into view
// at the line's end (the horizontal scroll bar at its end), and what is
// typed there shows.
class LongLine : public MainWindowTest
{
};

TEST_F(LongLine, EndOfAMegabyteLineIsInViewAndTypingThereShows)
{
    const QString path = writeFile(QStringLiteral("minified.html"), singleLine(5 * 1024 * 1024));
    TfrmMain *window = start();
    window->resize(1000, 700);
    ASSERT_TRUE(window->documents().OpenDocument(path));
    TEasyEdit *editor = window->documents().CurrentEditor();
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
