// Frameset wizard: the pages byte for byte, the checks, and the file plan.
#include "assistants/generators/framesetgen.h"
#include "wizardtestlines.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace qv::assistants;

namespace {

// Head lines every generated page shares. The Content-Type meta ends with a slash in both output
// styles.
const QString kDocType = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">");
const QString kMeta = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />");
// The frameset file the defaults write. Frame pages and copies go into its directory, /site.
const QString kIndex = QStringLiteral("/site/index.html");
// The indent step: two spaces per nesting level in the frameset block.
const QString kStep = blanks(2);
// The default style writes plain HTML. Setting the first field of kXhtml makes the frameset page's
// generator meta end with a slash, as the XHTML test shows.
const OutputStyle kHtml;
const OutputStyle kXhtml{true, false, QString()};

// Only the frameset file is set. Everything else, including the vertical Left and Right frames,
// comes from the option defaults.
FramesetWizardOptions defaults()
{
    FramesetWizardOptions o;
    o.FramesetFile = kIndex;
    return o;
}

// A blank frame page, titled and labelled with the frame name. Its generator meta always ends with
// a slash, since BlankFramePageText takes no style, unlike the frameset page.
QStringList blankPageLines(const QString &name)
{
    return {kDocType, "<html>", "<head>", kMeta, "<meta name=\"Generator\" content=\"Quorvane\" />",
            "<title>" + name + "</title>", "</head>", "<body>", "", "Default blank page for frame: " + name, "",
            "</body>", "</html>"};
}

// The block the defaults give with a two-space step: a 25%/75% column split, no border, noresize
// and automatic scrolling, then the no-frames text nested two steps deeper.
QStringList defaultFramesetLines()
{
    return {"<frameset cols=\"25%,75%\">",
            "  <frame name=\"LeftFrame\" src=\"LeftFrame.html\" frameborder=\"0\" noresize=\"true\" scrolling=\"Auto\">",
            "  </frame>",
            "  <frame name=\"RightFrame\" src=\"RightFrame.html\" frameborder=\"0\" noresize=\"true\" scrolling=\"Auto\">",
            "  </frame>",
            "  <noframes>",
            "    <body>",
            "      Sorry, your browser does not support frames.",
            "    </body>",
            "  </noframes>",
            "</frameset>"};
}

// A disk that holds only the listed paths.
PathExists diskWith(QStringList paths)
{
    // Copied into the lambda, so the callback outlives the list it was built from.
    const QSet<QString> present(paths.begin(), paths.end());
    return [present](const QString &path) { return present.contains(path); };
}

// What the plan should hold for a frame page it writes fresh. ReplaceExisting is left at its
// default, unlike the frameset page.
PlannedFile blankPage(const QString &path, const QString &name)
{
    PlannedFile f;
    f.Path = path;
    f.Text = BlankFramePageText(name);
    return f;
}

// A planned copy: the browsed file goes to the path, and the entry has no text of its own.
PlannedFile copied(const QString &from, const QString &to)
{
    PlannedFile f;
    f.Path = to;
    f.CopyFrom = from;
    return f;
}

// Built with kHtml and kStep, so plans must use the same style and step to compare equal.
PlannedFile framesetPage(const FramesetWizardOptions &o)
{
    PlannedFile f;
    f.Path = o.FramesetFile;
    f.Text = FramesetPageText(o, kHtml, kStep);
    // The frameset page is the only file planned to overwrite what is on disk.
    f.ReplaceExisting = true;
    return f;
}

} // namespace

TEST(FramesetWizard, DefaultFramesetPageByteForByte)
{
    const QString frameset = defaultFramesetLines().join("\r\n");
    // BuildFramesetText gives the block alone, joined with CRLF. FramesetPageText wraps it in the
    // head, a blank line, the block, a blank line and the closing html tag.
    EXPECT_EQ(BuildFramesetText(defaults(), kStep), frameset);

    QStringList page = {kDocType, "<html>", "<head>", kMeta, "<meta name=\"Generator\" content=\"Quorvane\">",
                        "<title>Frame Page</title>", "</head>", ""};
    page << defaultFramesetLines() << "" << "</html>";
    EXPECT_EQ(FramesetPageText(defaults(), kHtml, kStep), crlfLines(page));
}

TEST(FramesetWizard, XhtmlModeChangesOnlyTheFramesetPagesGeneratorLine)
{
    // Only the generator meta changes between styles. The Content-Type meta already ends with a
    // slash in HTML mode.
    const QString html = FramesetPageText(defaults(), kHtml, kStep);
    QString expected = html;
    expected.replace("<meta name=\"Generator\" content=\"Quorvane\">", "<meta name=\"Generator\" content=\"Quorvane\" />");
    EXPECT_EQ(FramesetPageText(defaults(), kXhtml, kStep), expected);
    EXPECT_TRUE(html.contains(kMeta));
}

TEST(FramesetWizard, BlankFramePagesByteForByte)
{
    for (const char *name : {"LeftFrame", "RightFrame"})
        EXPECT_EQ(BlankFramePageText(name), crlfLines(blankPageLines(name))) << name;
}

TEST(FramesetWizard, HorizontalFramesWithTheirOwnSplitterAndPageFourChoices)
{
    FramesetWizardOptions o = defaults();
    o.VerticalSplitter = 120; // the hidden preview's splitter does not count
    ShowOrientation(o, FrameOrientation::Horizontal);
    // 101 gives a 50%,50% split, the same halving that SplitterPositionGivesThePanelCaptions
    // checks.
    o.HorizontalSplitter = 101;
    // A border value of 1 is written as frameborder="1". With NoResize off, the noresize attribute
    // is left out.
    o.ComboBorders = 1;
    o.ComboScrolling = QStringLiteral("No");
    o.NoResize = false;
    o.EditNoFrames = QStringLiteral("No frames here.");
    // A four-blank step indents the frames by four and the no-frames text by twelve, three levels
    // deep.
    EXPECT_EQ(BuildFramesetText(o, blanks(4)),
              QStringList({"<frameset rows=\"50%,50%\">",
                           "    <frame name=\"TopFrame\" src=\"TopFrame.html\" frameborder=\"1\" scrolling=\"No\">",
                           "    </frame>",
                           "    <frame name=\"BottomFrame\" src=\"BottomFrame.html\" frameborder=\"1\" scrolling=\"No\">",
                           "    </frame>", "    <noframes>", "        <body>", "            No frames here.",
                           "        </body>", "    </noframes>", "</frameset>"})
                  .join("\r\n"));
}

TEST(FramesetWizard, SplitterPositionGivesThePanelCaptions)
{
    const struct
    {
        int position;
        const char *first, *second;
    } cases[] = {{50, "25%", "75%"}, {101, "50%", "50%"}, {20, "10%", "90%"}, {178, "89%", "11%"}};
    // In every case the first share is half the position rounded down, so 101 gives 50% and 178
    // gives 89%. The second share is the rest of 100.
    for (const auto &c : cases) {
        const FramePanelCaptions captions = framePanelCaptions(c.position);
        EXPECT_EQ(captions.First, c.first) << c.position;
        EXPECT_EQ(captions.Second, c.second) << c.position;
    }
}

TEST(FramesetWizard, OrientationResetsNamesAndSourcesButKeepsBrowsedPaths)
{
    FramesetWizardOptions o = defaults();
    o.EditName1 = QStringLiteral("menu");
    o.EditSource2 = QStringLiteral("main.html");
    o.FrameSource1 = QStringLiteral("/other/menu.html");
    // Switching orientation resets both names and typed sources to the new side's defaults but
    // keeps the browsed path. PlanFrameset ignores that path once the typed source no longer
    // matches it.
    ShowOrientation(o, FrameOrientation::Horizontal);
    EXPECT_EQ(o.Orientation, FrameOrientation::Horizontal);
    EXPECT_EQ(QStringList({o.EditName1, o.EditSource1, o.EditName2, o.EditSource2}),
              QStringList({"TopFrame", "TopFrame.html", "BottomFrame", "BottomFrame.html"}));
    EXPECT_EQ(o.FrameSource1, "/other/menu.html");
    ShowOrientation(o, FrameOrientation::Vertical);
    EXPECT_EQ(QStringList({o.EditName1, o.EditSource1, o.EditName2, o.EditSource2}),
              QStringList({"LeftFrame", "LeftFrame.html", "RightFrame", "RightFrame.html"}));
    // The group captions also follow the orientation.
    EXPECT_EQ(frameDefaults(FrameOrientation::Horizontal).Group2, "Bottom Frame");
}

TEST(FramesetWizard, MissingFieldChecksInOrderWithTheirPages)
{
    const QString needName = QStringLiteral("You must type in a name for each frame.");
    const QString needSource = QStringLiteral("You can not leave the frame source field empty.");
    const struct
    {
        const char *name;
        std::function<void(FramesetWizardOptions &)> change;
        InputProblem expected;
    } cases[] = {
        {"NoFramesetFile", [](FramesetWizardOptions &o) { o.FramesetFile.clear(); },
         {"You must select a name and directory for the frameset.", "Missing Field", "EditFileName", 1}},
        // The frameset file is checked before every frame field.
        {"NoFramesetFileAndNoNames",
         [](FramesetWizardOptions &o) {
             o.FramesetFile.clear();
             o.EditName1.clear();
             o.EditName2.clear();
         },
         {"You must select a name and directory for the frameset.", "Missing Field", "EditFileName", 1}},
        {"FirstName", [](FramesetWizardOptions &o) { o.EditName1.clear(); o.EditSource1.clear(); },
         {needName, "Missing Field", "EditName1", 3}},
        {"FirstSource", [](FramesetWizardOptions &o) { o.EditSource1.clear(); o.EditName2.clear(); },
         {needSource, "Missing Field", "EditSource1", 3}},
        {"SecondName", [](FramesetWizardOptions &o) { o.EditName2.clear(); o.EditSource2.clear(); },
         {needName, "Missing Field", "EditName2", 3}},
        {"SecondSource", [](FramesetWizardOptions &o) { o.EditSource2.clear(); }, {needSource, "Missing Field", "EditSource2", 3}},
    };
    // Each case clears its field and one that is checked later, so the first failing check wins.
    // The order is the frameset file on page 1, then frame 1's name and source, then frame 2's,
    // all on page 3.
    for (const auto &c : cases) {
        FramesetWizardOptions o = defaults();
        c.change(o);
        const auto missing = CheckFrameFields(o);
        ASSERT_TRUE(missing.has_value()) << c.name;
        EXPECT_EQ(*missing, c.expected) << c.name;
        EXPECT_EQ(missing->Caption, "Missing Field");
    }
    // The defaults pass every check.
    EXPECT_FALSE(CheckFrameFields(defaults()).has_value());
}

TEST(FramesetPlan, DefaultsWriteTwoBlankPagesThenTheFramesetAndOpenAllThree)
{
    const FramesetWizardOptions o = defaults();
    // With an empty disk, both frame pages are written blank, then the frameset page. The frameset
    // opens first, then the frames in order.
    const FramesetPlan plan = PlanFrameset(o, kHtml, kStep, diskWith({}));
    EXPECT_EQ(plan.Files, QList<PlannedFile>({blankPage("/site/LeftFrame.html", "LeftFrame"),
                                              blankPage("/site/RightFrame.html", "RightFrame"), framesetPage(o)}));
    EXPECT_EQ(plan.OpenFiles, QStringList({kIndex, "/site/LeftFrame.html", "/site/RightFrame.html"}));
}

TEST(FramesetPlan, AnExistingFramePageIsNeverReplacedButStillOpened)
{
    const FramesetWizardOptions o = defaults();
    // An existing frame page is only opened, never rewritten. The existing index is still planned,
    // since the frameset page replaces what is there.
    const FramesetPlan plan = PlanFrameset(o, kHtml, kStep, diskWith({"/site/LeftFrame.html", kIndex}));
    EXPECT_EQ(plan.Files, QList<PlannedFile>({blankPage("/site/RightFrame.html", "RightFrame"), framesetPage(o)}));
    EXPECT_EQ(plan.OpenFiles, QStringList({kIndex, "/site/LeftFrame.html", "/site/RightFrame.html"}));
}

TEST(FramesetPlan, ABrowsedSourceIsCopiedBesideTheFramesetUnderItsOwnName)
{
    FramesetWizardOptions o = defaults();
    o.FrameSource2 = QStringLiteral("/other/main.html");
    o.EditSource2 = QStringLiteral("main.html");
    // The browsed file exists, so it is copied into /site under the typed name, and the frameset's
    // src uses that name.
    const FramesetPlan plan = PlanFrameset(o, kHtml, kStep, diskWith({"/other/main.html"}));
    EXPECT_EQ(plan.Files, QList<PlannedFile>({blankPage("/site/LeftFrame.html", "LeftFrame"),
                                              copied("/other/main.html", "/site/main.html"), framesetPage(o)}));
    EXPECT_EQ(plan.OpenFiles, QStringList({kIndex, "/site/LeftFrame.html", "/site/main.html"}));
    EXPECT_TRUE(plan.Files.last().Text.contains("src=\"main.html\""));
}

TEST(FramesetPlan, ACopyNeverReplacesAFileOfThatName)
{
    FramesetWizardOptions o = defaults();
    o.FrameSource1 = QStringLiteral("/other/menu.html");
    o.EditSource1 = QStringLiteral("menu.html");
    // The copy's target already exists, so nothing is copied and the existing file is opened
    // instead.
    const FramesetPlan plan = PlanFrameset(o, kHtml, kStep, diskWith({"/other/menu.html", "/site/menu.html"}));
    EXPECT_EQ(plan.Files, QList<PlannedFile>({blankPage("/site/RightFrame.html", "RightFrame"), framesetPage(o)}));
    EXPECT_EQ(plan.OpenFiles[1], "/site/menu.html");
}

// A browsed source is copied only under the name the frameset refers to.
TEST(FramesetPlan, AStaleBrowsedSourceIsNotCopied)
{
    const struct
    {
        const char *name;
        std::function<void(FramesetWizardOptions &)> change;
        QString target, frameName;
    } cases[] = {
        {"OrientationSwitched", [](FramesetWizardOptions &o) { ShowOrientation(o, FrameOrientation::Horizontal); },
         "/site/TopFrame.html", "TopFrame"},
        {"SourceEdited", [](FramesetWizardOptions &o) { o.EditSource1 = QStringLiteral("nav.html"); },
         "/site/nav.html", "LeftFrame"},
    };
    // Each change leaves the typed source no longer naming the browsed file, so a blank page goes
    // under the typed name: TopFrame.html after the switch, nav.html after the edit.
    for (const auto &c : cases) {
        FramesetWizardOptions o = defaults();
        o.FrameSource1 = QStringLiteral("/other/menu.html");
        o.EditSource1 = QStringLiteral("menu.html");
        c.change(o);
        const FramesetPlan plan = PlanFrameset(o, kHtml, kStep, diskWith({"/other/menu.html"}));
        ASSERT_EQ(plan.Files.size(), 3) << c.name;
        EXPECT_EQ(plan.Files[0], blankPage(c.target, c.frameName)) << c.name;
        EXPECT_EQ(plan.OpenFiles[1], c.target) << c.name;
    }
}

TEST(FramesetPlan, ABrowsedSourceThatIsGoneGivesABlankPage)
{
    FramesetWizardOptions o = defaults();
    o.FrameSource1 = QStringLiteral("/other/menu.html");
    o.EditSource1 = QStringLiteral("menu.html");
    // The browsed file is missing, so a blank page takes the typed name and is titled with the
    // frame's name.
    const FramesetPlan plan = PlanFrameset(o, kHtml, kStep, diskWith({}));
    EXPECT_EQ(plan.Files[0], blankPage("/site/menu.html", "LeftFrame"));
}

TEST(FramesetPlan, OneTargetIsWrittenOnce)
{
    // Both frames on one page: the first frame's page stands.
    FramesetWizardOptions same = defaults();
    // Both frames point at LeftFrame.html, so one blank page is planned, titled for the first
    // frame.
    same.EditSource2 = same.EditSource1;
    EXPECT_EQ(PlanFrameset(same, kHtml, kStep, diskWith({})).Files,
              QList<PlannedFile>({blankPage("/site/LeftFrame.html", "LeftFrame"), framesetPage(same)}));

    // A frame on the frameset page's own name: the frameset page stands.
    FramesetWizardOptions self = defaults();
    // index.html is the frameset page itself, so no blank page is planned for it. It is still
    // opened twice: once as the frameset and once as the second frame.
    self.EditSource2 = QStringLiteral("index.html");
    const FramesetPlan plan = PlanFrameset(self, kHtml, kStep, diskWith({}));
    EXPECT_EQ(plan.Files, QList<PlannedFile>({blankPage("/site/LeftFrame.html", "LeftFrame"), framesetPage(self)}));
    EXPECT_EQ(plan.OpenFiles, QStringList({kIndex, "/site/LeftFrame.html", kIndex}));
}
