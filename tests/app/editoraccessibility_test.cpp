// A page opened in the real main window, read as a screen reader reads it:
// through Qt's accessibility, with the events it would hear caught.
#include "accessibleevents.h"
#include "openwindow.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::AccessibleEventCatcher;
using testing::OpenWindowTest;

struct Page
{
    const char *name;
    QByteArray bytes;
    // An offset to read the line at, and the line (or the piece of a long
    // line) expected there.
    int offset;
    int lineStart;
    int lineEnd;
};

void PrintTo(const Page &page, std::ostream *out)
{
    *out << page.name;
}

QByteArray oneLinePage(qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() < size)
        bytes += "<a href=\"p.html\">link</a> ";
    return bytes;
}

class EditorAccessibility : public OpenWindowTest, public ::testing::WithParamInterface<Page>
{
protected:
    AccessibleEventCatcher events;
};

TEST_P(EditorAccessibility, ReadsThePageFollowsTheCaretAndHearsTyping)
{
    ASSERT_TRUE(AccessibleEventCatcher::bridgeActive()) << "Qt's accessibility never became active";
    const Page &page = GetParam();
    TEasyEdit *editor = open(QStringLiteral("page.html"), page.bytes);
    ASSERT_NE(editor, nullptr);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(editor);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("page.html"));
    QAccessibleTextInterface *text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), page.bytes.size());

    int start = -1, end = -1;
    const QString line = text->textAtOffset(page.offset, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, page.lineStart);
    EXPECT_EQ(end, page.lineEnd);
    EXPECT_EQ(line, QString::fromLatin1(page.bytes.mid(start, end - start)));

    // End goes to the end of the caret's line, and the reader hears where.
    editor->setFocus();
    events.clear();
    QTest::keyClick(editor, Qt::Key_End);
    const int lineEnd = int(page.bytes.indexOf('\n') < 0 ? page.bytes.size() : page.bytes.indexOf('\n'));
    EXPECT_EQ(text->cursorPosition(), lineEnd);
    const auto moved = events.of(editor, {QAccessible::TextCaretMoved});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].cursor, lineEnd);

    events.clear();
    QTest::keyClicks(editor, QStringLiteral("q"));
    const auto inserted = events.of(editor, {QAccessible::TextInserted});
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].position, lineEnd);
    EXPECT_EQ(inserted[0].text, QStringLiteral("q"));
    EXPECT_EQ(text->cursorPosition(), lineEnd + 1);
    EXPECT_EQ(text->characterCount(), page.bytes.size() + 1);
}

// The short page's second line runs from 7 to 14 with its break; the long
// page's line is read as the piece of it around the offset, ending after a
// blank (pieces of 4096 units: the one from 8190 holds 10000).
INSTANTIATE_TEST_SUITE_P(
    Pages, EditorAccessibility,
    ::testing::Values(Page{"ShortPage", "<html>\n<body>\n<p>Hello</p>\n</body>\n</html>\n", 9, 7, 14},
                      Page{"FiveMegabyteLine", oneLinePage(5 * 1024 * 1024), 10000, 8190, 12275}),
    [](const ::testing::TestParamInfo<Page> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
