// The status bar's shortened path.
#include "imagelib/pathshortening.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace qv::imagelib;

namespace {

// A width exactly equal to the path's own advance keeps it whole, so the limit is inclusive.
TEST(PathShortening, ShortPathStaysWhole)
{
    const QFontMetrics fm{QFont()};
    const QString path = QStringLiteral("/a/b.jpg");
    EXPECT_EQ(shortenPath(path, fm, fm.horizontalAdvance(path)), path);
}

// Leading folders collapse to "..." while the last folder and the file name stay.
TEST(PathShortening, FoldersGiveWayBeforeTheFileName)
{
    const QFontMetrics fm{QFont()};
    const QString path = QStringLiteral("/home/someone/pictures/holidays/2026/summer/beach.jpg");
    const QString target = QStringLiteral("/.../summer/beach.jpg");
    const QString shortened = shortenPath(path, fm, fm.horizontalAdvance(target));
    EXPECT_EQ(shortened, target);
}

// At widths narrower than the ellipsis (0 and 10), the bound relaxes to the ellipsis's own width.
TEST(PathShortening, NeverWiderThanAsked)
{
    const QFontMetrics fm{QFont()};
    const QString path = QStringLiteral("/home/someone/a-rather-long-picture-name-that-goes-on.jpg");
    for (int width : {0, 10, 40, 120}) {
        const QString shortened = shortenPath(path, fm, width);
        EXPECT_LE(fm.horizontalAdvance(shortened), std::max(width, fm.horizontalAdvance(QStringLiteral("…"))))
            << width << ": " << shortened.toStdString();
    }
}

} // namespace
