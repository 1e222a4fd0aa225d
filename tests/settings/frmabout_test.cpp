// The about box and the version line it shows.
#include "settings/frmabout.h"

#include "settings/programversion.h"
#include "urlcatcher.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace qv;

// The first check ties the line to the build's own version, so changing BuildVersion's numbers
// means changing this literal. The table fixes the format: the first two fields join with a dot,
// then come "Release" and the build in parentheses, with two blanks between parts. For example {2,
// 10, 0, 45} reads "2.10  Release 0  Build (45)". All-zero and all-65535 versions check the edges.
TEST(VersionLine, ReadsAsTheBuildsVersion)
{
    EXPECT_EQ(VersionLine(BuildVersion()), QStringLiteral("Version: 1.0  Release 1  Build (3)"));
    const struct
    {
        ProgramVersion version;
        const char *line;
    } cases[] = {
        {{2, 10, 0, 45}, "Version: 2.10  Release 0  Build (45)"},
        {{0, 0, 0, 0}, "Version: 0.0  Release 0  Build (0)"},
        {{65535, 65535, 65535, 65535}, "Version: 65535.65535  Release 65535  Build (65535)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionLine(c.version), QString::fromLatin1(c.line));
}

TEST(AboutBox, ShowsTitleVersionAndAddress)
{
    // The title label is Label1, the version label is LabVersion and the address label is Label2;
    // these object names are what findChild looks up.
    TfrmAbout about(QStringLiteral("Quorvane"), QStringLiteral("http://www.oxbrin.example/"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Quorvane"));
    auto *title = about.findChild<QLabel *>(QStringLiteral("Label1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Quorvane"));
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("LabVersion"))->text(),
              QStringLiteral("Version: 1.0  Release 1  Build (3)"));
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("http://www.oxbrin.example/"));
    EXPECT_EQ(about.size(), QSize(400, 283));
}

TEST(AboutBox, LinkOpensTheMakersSiteAndOkCloses)
{
    // Opened URLs of the http scheme are recorded in catcher.urls, and the test expects exactly
    // one.
    UrlCatcher catcher(QStringLiteral("http"));
    TfrmAbout about(QStringLiteral("Quorvane"), QStringLiteral("http://www.oxbrin.example/"));
    // The clicks are queued with a zero-time timer so that they run inside exec's event loop once
    // the dialog is up; queued any later, exec would block before they happen.
    QTimer::singleShot(0, &about, [&about] {
        QTest::mouseClick(about.findChild<QLabel *>(QStringLiteral("Label2")), Qt::LeftButton);
        about.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    // Button1 ends the dialog with Rejected, so closing the box is not an acceptance.
    EXPECT_EQ(about.exec(), QDialog::Rejected) << "closing counts as cancel";
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.first(), QUrl(QStringLiteral("http://www.oxbrin.example/")));
}

