// The frameset wizard's plan carried out on disk: exact files, nothing
// replaced that may not be, and nothing left behind when a file fails.
#include "assistants/framesetwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// Returns the sentinel "<missing>" when the file cannot be opened, so a comparison against
// expected bytes fails visibly instead of matching an empty file.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE inside a void helper returns only from this helper, so the calling test goes on; the
// path is printed to show which setup file could not be made.
void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Hidden and System entries are listed too, sorted by name, so any leftover file or dangling link
// shows up in the fixed lists the tests compare against.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class FramesetWriter : public testing::Test
{
protected:
    // The site folder sits one level down in the temporary folder, so the "other" and "out"
    // folders made by later tests lie beside it and outside what entries(m_site) lists.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_site = m_dir.filePath(QStringLiteral("site"));
        ASSERT_TRUE(QDir().mkpath(m_site));
        // Only the frameset file is set; every other option keeps its default, which the first
        // test shows gives LeftFrame.html and RightFrame.html.
        m_options.FramesetFile = m_site + QStringLiteral("/index.html");
    }

    // Planning asks pathExistsOnDisk, so the plan records which names are already taken at the
    // moment plan() is called; WriteFramesetPlan then works from that plan.
    FramesetPlan plan() const { return PlanFrameset(m_options, OutputStyle{}, QStringLiteral("  "), pathExistsOnDisk); }
    // Joins with '/', so a name with a subfolder such as "plain.txt/index.html" gives a full path
    // below the site.
    QString site(const char *name) const { return m_site + QLatin1Char('/') + QLatin1String(name); }

    QTemporaryDir m_dir;
    QString m_site;
    FramesetWizardOptions m_options;
};

} // namespace

// Nothing exists beforehand, so all three files are made; the expected text comes from the same
// text functions, and the endsWith check pins the CRLF line endings on its own.
TEST_F(FramesetWriter, WritesTheFramePagesAndTheFramesetPageWithCrlf)
{
    const FramesetPlan p = plan();
    const FramesetWriteResult result = WriteFramesetPlan(p);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(entries(m_site), QStringList({"LeftFrame.html", "RightFrame.html", "index.html"}));
    EXPECT_EQ(readAll(site("LeftFrame.html")), BlankFramePageText("LeftFrame").toUtf8());
    EXPECT_EQ(readAll(site("RightFrame.html")), BlankFramePageText("RightFrame").toUtf8());
    EXPECT_EQ(readAll(site("index.html")), FramesetPageText(m_options, OutputStyle{}, "  ").toUtf8());
    EXPECT_TRUE(readAll(site("index.html")).endsWith("</frameset>\r\n\r\n</html>\r\n"));
}

// The second frame was browsed from another folder: FrameSource2 is its full path, EditSource2 the
// name it gets in the site. The existing frame page is kept while the existing frameset page is
// replaced.
TEST_F(FramesetWriter, CopiesABrowsedSourceAndKeepsAnExistingPage)
{
    const QString other = m_dir.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    writePlain(other + "/main.html", "<p>main</p>\n");
    writePlain(site("LeftFrame.html"), "mine, keep me");
    writePlain(site("index.html"), "old frameset");
    m_options.FrameSource2 = other + "/main.html";
    m_options.EditSource2 = QStringLiteral("main.html");

    const FramesetWriteResult result = WriteFramesetPlan(plan());
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(readAll(site("LeftFrame.html")), QByteArray("mine, keep me"));
    EXPECT_EQ(readAll(site("main.html")), QByteArray("<p>main</p>\n"));
    // The save dialog asked before the frameset page's name was chosen.
    EXPECT_TRUE(readAll(site("index.html")).contains("src=\"main.html\""));
}

// The plan is taken before the file exists, yet the write still keeps the later file's bytes and
// succeeds.
TEST_F(FramesetWriter, APageThatAppearedAfterPlanningIsLeftAlone)
{
    const FramesetPlan p = plan();
    writePlain(site("RightFrame.html"), "arrived meanwhile");
    ASSERT_TRUE(WriteFramesetPlan(p).Ok);
    EXPECT_EQ(readAll(site("RightFrame.html")), QByteArray("arrived meanwhile"));
}

TEST_F(FramesetWriter, AFailingFrameNamesItsFileAndUndoesTheFilesBeforeIt)
{
    // A folder that is a regular file: no write below it can succeed.
    writePlain(site("plain.txt"), "x");
    // The second frame's name puts it below a regular file, so the first frame page is written and
    // the second fails.
    m_options.EditSource2 = QStringLiteral("plain.txt/RightFrame.html");
    const FramesetWriteResult result = WriteFramesetPlan(plan());
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.FailedFile, site("plain.txt/RightFrame.html"));
    EXPECT_FALSE(result.Error.isEmpty());
    // Only plain.txt is left, so LeftFrame.html, made before the failure, was removed again.
    EXPECT_EQ(entries(m_site), QStringList({"plain.txt"}));
}

// A folder named index.html blocks the frameset page, the last file written. The existing
// LeftFrame.html is untouched, and the RightFrame.html made by this run is removed.
TEST_F(FramesetWriter, AFailingFramesetPageUndoesTheFramePagesAndKeepsWhatWasThere)
{
    writePlain(site("LeftFrame.html"), "mine");
    ASSERT_TRUE(QDir().mkpath(site("index.html"))); // a folder where the page should go
    const FramesetWriteResult result = WriteFramesetPlan(plan());
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.FailedFile, site("index.html"));
    EXPECT_EQ(entries(m_site), QStringList({"LeftFrame.html", "index.html"}));
    EXPECT_EQ(readAll(site("LeftFrame.html")), QByteArray("mine"));
}

// Frame pages go into the frameset file's folder, so the first frame page, LeftFrame.html, is the
// file that fails; FailedFile names it, not the frameset page.
TEST_F(FramesetWriter, AFramesetFolderUnderARegularFileFailsOnTheFirstFile)
{
    writePlain(site("plain.txt"), "x");
    m_options.FramesetFile = site("plain.txt/index.html");
    const FramesetWriteResult result = WriteFramesetPlan(plan());
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.FailedFile, site("plain.txt/LeftFrame.html"));
    EXPECT_EQ(entries(m_site), QStringList({"plain.txt"}));
}

namespace {

// Dangling links in the chosen folder, each pointing to ../out/<its name>.
struct LinkCase
{
    // Printed by PrintTo and used as the generated test name.
    const char *name;
    // Names in the site folder made as links before planning.
    QStringList links;
    bool ok;
    QStringList siteAfter; // what the chosen folder holds afterwards
};

// Lets gtest print a case by its name instead of as raw bytes.
void PrintTo(const LinkCase &c, std::ostream *os) { *os << c.name; }

// Reuses FramesetWriter's SetUp, so each case starts with an empty site folder and index.html as
// the frameset file.
class FramesetThroughLinks : public FramesetWriter, public testing::WithParamInterface<LinkCase>
{
};

} // namespace

// Nothing is ever created through a link, and a roll-back removes only what
// the run created: the links stay.
TEST_P(FramesetThroughLinks, NothingIsCreatedOutsideTheChosenFolder)
{
    // The links are relative, "../out/<name>" seen from the site, so any file written through a
    // link would land in this folder.
    const QString out = m_dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    for (const QString &link : GetParam().links)
        ASSERT_TRUE(QFile::link(QStringLiteral("../out/") + link, m_site + QLatin1Char('/') + link));
    const FramesetWriteResult result = WriteFramesetPlan(plan());
    EXPECT_EQ(result.Ok, GetParam().ok) << result.Error.toStdString();
    EXPECT_EQ(entries(out), QStringList()) << "a file was made through a link";
    EXPECT_EQ(entries(m_site), GetParam().siteAfter);
    // A roll-back that deleted through or replaced a link would leave a regular file or nothing
    // here.
    for (const QString &link : GetParam().links)
        EXPECT_TRUE(QFileInfo(m_site + QLatin1Char('/') + link).isSymLink()) << link.toStdString();
}

// Case one: the frame pages are taken names and skipped, the frameset page is refused, and the
// three links stay. Case three: RightFrame.html and LeftFrame.html are made, then removed when
// index.html fails, leaving only the link.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramesetThroughLinks,
    testing::Values(LinkCase{"AllThreeNamesAreLinks",
                             {"LeftFrame.html", "RightFrame.html", "index.html"},
                             false,
                             {"LeftFrame.html", "RightFrame.html", "index.html"}},
                    // The frame pages are left alone as taken names.
                    LinkCase{"FramePagesAreLinks", {"LeftFrame.html", "RightFrame.html"}, true,
                             {"LeftFrame.html", "RightFrame.html", "index.html"}},
                    // The failing page rolls back the frame page made before it.
                    LinkCase{"OnlyTheFramesetPageIsALink", {"index.html"}, false, {"index.html"}}),
    [](const auto &info) { return std::string(info.param.name); });
