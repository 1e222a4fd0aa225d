/*
 * Turns the frameset wizard's options into page texts and a plan of files to write or copy. The
 * page 2 and 3 choices feed frameSizes and BuildFramesetText. FramesetPageText wraps that element
 * in the head it shares with BlankFramePageText. PlanFrameset places the two frame files beside
 * the frameset page, either copying browsed sources or writing blank pages, and adds the frameset
 * page last.
 */
#include "assistants/generators/framesetgen.h"

#include "assistants/generators/pagegen.h"

namespace qv::assistants {

namespace {

// The head both kinds of page share up to "</head>": the HTML 4.01
// Transitional DOCTYPE and the iso-8859-1 Content-Type line of a new page.
QString pageHead(const QString &generatorEnd, const QString &title)
{
    const HtmlPageOptions head{defaultPageDocTypeLine(), defaultPageMetaLine(), title, QString()};
    // The head lines are joined with CRLF, and one more CRLF ends the last of them.
    return htmlPageHeadLines(head, generatorEnd).join(kCrlf) + kCrlf;
}

QString frameElement(const QString &indentStep, const QString &name, const QString &source,
                     const FramesetWizardOptions &o)
{
    // frameborder is the Borders index itself: 0 for "No", 1 for "Yes".
    QString line = indentStep + QStringLiteral("<frame name=\"") + name + QStringLiteral("\" src=\"") + source
                   + QStringLiteral("\" frameborder=\"") + QString::number(o.ComboBorders) + QLatin1Char('"');
    // When NoResize is off, the attribute is left out rather than written as false.
    if (o.NoResize)
        line += QStringLiteral(" noresize=\"true\"");
    // The Scrolling text goes in as chosen: "Auto" gives scrolling="Auto".
    line += QStringLiteral(" scrolling=\"") + o.ComboScrolling + QStringLiteral("\">");
    // Each frame gets a closing tag on its own line, at the same indent as its opening tag.
    return line + kCrlf + indentStep + QStringLiteral("</frame>") + kCrlf;
}

QString folderOf(const QString &path)
{
    // Keeps everything up to and including the last '/': "C:/web/index.html" gives "C:/web/". A
    // path without '/' gives "", because lastIndexOf returns -1.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fileNameOf(const QString &path)
{
    // Without a '/', the whole path is the file name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

FrameDefaults frameDefaults(FrameOrientation orientation)
{
    if (orientation == FrameOrientation::Horizontal)
        return {QStringLiteral("Top Frame"), QStringLiteral("TopFrame"), QStringLiteral("TopFrame.html"),
                QStringLiteral("Bottom Frame"), QStringLiteral("BottomFrame"), QStringLiteral("BottomFrame.html")};
    return {QStringLiteral("Left Frame"), QStringLiteral("LeftFrame"), QStringLiteral("LeftFrame.html"),
            QStringLiteral("Right Frame"), QStringLiteral("RightFrame"), QStringLiteral("RightFrame.html")};
}

FramePanelCaptions framePanelCaptions(int splitterPosition)
{
    // Integer division maps the 200-pixel preview onto percent: position 50 gives 25% and 75%, and
    // 101 gives 50% and 50%.
    const int first = splitterPosition / 2;
    return {QString::number(first) + QLatin1Char('%'), QString::number(100 - first) + QLatin1Char('%')};
}

void ShowOrientation(FramesetWizardOptions &options, FrameOrientation orientation)
{
    const FrameDefaults defaults = frameDefaults(orientation);
    options.Orientation = orientation;
    options.EditName1 = defaults.Name1;
    options.EditSource1 = defaults.Source1;
    options.EditName2 = defaults.Name2;
    options.EditSource2 = defaults.Source2;
}

FramePanelCaptions frameSizes(const FramesetWizardOptions &options)
{
    // Each orientation keeps its own splitter, so a switch does not carry a position over.
    return framePanelCaptions(options.Orientation == FrameOrientation::Vertical ? options.VerticalSplitter
                                                                                : options.HorizontalSplitter);
}

std::optional<InputProblem> CheckFrameFields(const FramesetWizardOptions &options)
{
    const QString needName = QStringLiteral("You must type in a name for each frame.");
    const QString needSource = QStringLiteral("You can not leave the frame source field empty.");
    // The checks run in page order, and only the first empty field found is reported.
    if (options.FramesetFile.isEmpty())
        return InputProblem{QStringLiteral("You must select a name and directory for the frameset."),
                            kMissingFieldCaption, QStringLiteral("EditFileName"), kFramesetFilePage};
    if (options.EditName1.isEmpty())
        return InputProblem{needName, kMissingFieldCaption, QStringLiteral("EditName1"), kFramesPage};
    if (options.EditSource1.isEmpty())
        return InputProblem{needSource, kMissingFieldCaption, QStringLiteral("EditSource1"), kFramesPage};
    if (options.EditName2.isEmpty())
        return InputProblem{needName, kMissingFieldCaption, QStringLiteral("EditName2"), kFramesPage};
    if (options.EditSource2.isEmpty())
        return InputProblem{needSource, kMissingFieldCaption, QStringLiteral("EditSource2"), kFramesPage};
    return std::nullopt;
}

QString BuildFramesetText(const FramesetWizardOptions &options, const QString &indentStep)
{
    const FramePanelCaptions sizes = frameSizes(options);
    const QString &b = indentStep;
    // Vertical frames sit side by side using cols; Horizontal frames stack using rows. Vertical at
    // 50 gives <frameset cols="25%,75%">.
    QString text = QStringLiteral("<frameset ")
                   + (options.Orientation == FrameOrientation::Vertical ? QStringLiteral("cols")
                                                                         : QStringLiteral("rows"))
                   + QStringLiteral("=\"") + sizes.First + QLatin1Char(',') + sizes.Second + QStringLiteral("\">")
                   + kCrlf;
    text += frameElement(b, options.EditName1, options.EditSource1, options);
    text += frameElement(b, options.EditName2, options.EditSource2, options);
    text += b + QStringLiteral("<noframes>") + kCrlf;
    text += b + b + QStringLiteral("<body>") + kCrlf;
    // The no-frames text sits three steps in, inside body inside noframes.
    text += b + b + b + options.EditNoFrames + kCrlf;
    text += b + b + QStringLiteral("</body>") + kCrlf;
    text += b + QStringLiteral("</noframes>") + kCrlf;
    // No CRLF follows the closing tag; FramesetPageText adds the line breaks after it.
    text += QStringLiteral("</frameset>");
    return text;
}

QString FramesetPageText(const FramesetWizardOptions &options, const OutputStyle &style, const QString &indentStep)
{
    // A blank line separates the head from the frameset element, and another comes before
    // "</html>".
    return pageHead(emptyElementEnd(style), options.EditTitle) + kCrlf
           + BuildFramesetText(options, indentStep) + kCrlf + kCrlf + QStringLiteral("</html>") + kCrlf;
}

QString BlankFramePageText(const QString &frameName)
{
    const QStringList body = {QStringLiteral("<body>"), QString(),
                              QStringLiteral("Default blank page for frame: ") + frameName, QString(),
                              QStringLiteral("</body>"), QStringLiteral("</html>")};
    // Blank pages always end empty elements with " />", whatever the style, and take the frame's
    // name as their title.
    return pageHead(QStringLiteral(" />"), frameName) + body.join(kCrlf) + kCrlf;
}

FramesetPlan PlanFrameset(const FramesetWizardOptions &options, const OutputStyle &style,
                          const QString &indentStep, const PathExists &exists)
{
    // Frame files go in the frameset page's folder, so each "Source:" text is relative to it.
    const QString folder = folderOf(options.FramesetFile);
    FramesetPlan plan;
    // Targets that are spoken for: the frameset page, written last, and the
    // first frame's file once planned.
    QStringList taken = {options.FramesetFile};

    auto planFrame = [&](const QString &name, const QString &source, const QString &browsed) {
        // A source with folders, such as "sub/a.html", lands in that subfolder of the frameset's
        // folder.
        const QString target = folder + source;
        // A browsed path counts only while "Source:" still shows its file
        // name; after an orientation switch or an edit it would be copied
        // under a name the frameset does not refer to.
        const bool copy = !browsed.isEmpty() && fileNameOf(browsed) == source && exists(browsed);
        // A target that is already taken or already exists gets no file but is still returned and
        // recorded. If both frames name "a.html", one blank page is planned, titled with the first
        // frame's name.
        if (!taken.contains(target) && !exists(target)) {
            PlannedFile file;
            file.Path = target;
            // A copy is planned only when nothing is at the target. An existing target keeps its
            // content even after a browse.
            if (copy)
                file.CopyFrom = browsed;
            else
                file.Text = BlankFramePageText(name);
            plan.Files.append(file);
        }
        taken.append(target);
        return target;
    };

    // The first frame is planned before the second, so on a shared target the first frame's name
    // or browsed file is the one used.
    const QString first = planFrame(options.EditName1, options.EditSource1, options.FrameSource1);
    const QString second = planFrame(options.EditName2, options.EditSource2, options.FrameSource2);

    PlannedFile page;
    page.Path = options.FramesetFile;
    page.Text = FramesetPageText(options, style, indentStep);
    // The frameset page is always planned and may replace an existing file, because the save
    // dialog already asked.
    page.ReplaceExisting = true;
    plan.Files.append(page);

    // Both frame targets are listed even when nothing was written for them. A target shared by
    // both frames is listed twice.
    plan.OpenFiles = {options.FramesetFile, first, second};
    return plan;
}

} // namespace qv::assistants
