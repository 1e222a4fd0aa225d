#pragma once
// The frameset wizard ("Basic Frames Wizard") as values, texts and a file
// plan: the choices of its five pages, the checks Finish makes, the frameset
// page and the blank frame pages byte for byte, and which files Finish writes,
// copies and opens. The wizard's dialog only carries out the plan.
#include "assistants/generators/inputproblem.h"
#include "assistants/generators/outputstyle.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qv::assistants {

enum class FrameOrientation { Vertical, Horizontal };

// Group captions, names and sources that an orientation sets on page 3.
struct FrameDefaults
{
    QString Group1, Name1, Source1;
    QString Group2, Name2, Source2;
};
FrameDefaults frameDefaults(FrameOrientation orientation);

// The orientation preview on page 2: 200 x 200 pixels, two panels divided by a
// 2-pixel splitter that starts 50 pixels from the left (Vertical) or the top
// (Horizontal) and keeps each panel at least 20 pixels; each orientation has
// a splitter of its own.
inline constexpr int kFramePreviewSize = 200;
inline constexpr int kFrameSplitterWidth = 2;
inline constexpr int kFrameSplitterStart = 50;
inline constexpr int kFrameMinPanel = 20;

struct FramePanelCaptions
{
    QString First;  // splitter position div 2, then "%"
    QString Second; // 100 minus that, then "%"
};
// Captions of the two panels for a splitter at the given left or top position.
FramePanelCaptions framePanelCaptions(int splitterPosition);

// Entries of the page 4 drop-down lists, in list order; the first is selected.
inline const QStringList kFrameBorderChoices = {QStringLiteral("No"), QStringLiteral("Yes")};
inline const QStringList kFrameScrollingChoices = {QStringLiteral("Auto"), QStringLiteral("Yes"),
                                                   QStringLiteral("No")};
inline const QStringList kFrameNoResizeChoices = {QStringLiteral("true"), QStringLiteral("false")};

// The wizard's choices with their state when the wizard is built.
struct FramesetWizardOptions
{
    // Page 1.
    QString EditTitle = QStringLiteral("Frame Page");
    // Full path from the last "Browse..." (the save dialog), "" when it was
    // cancelled. `EditFileName` only shows its file name and is never read.
    QString FramesetFile;

    // Page 2: "Vertical" / "Horizontal" and each preview's splitter position
    // (left or top, in preview pixels).
    FrameOrientation Orientation = FrameOrientation::Vertical;
    int VerticalSplitter = kFrameSplitterStart;
    int HorizontalSplitter = kFrameSplitterStart;

    // Page 3: the two frame groups ("Left Frame"/"Right Frame" or
    // "Top Frame"/"Bottom Frame"), each with "Name:", "Source:" and
    // "Browse..." (the open dialog). The "Source:" text is the frame's src;
    // FrameSource1/2 hold the full path from the last "Browse..." ("" when
    // none or cancelled).
    QString EditName1 = QStringLiteral("LeftFrame");
    QString EditSource1 = QStringLiteral("LeftFrame.html");
    QString FrameSource1;
    QString EditName2 = QStringLiteral("RightFrame");
    QString EditSource2 = QStringLiteral("RightFrame.html");
    QString FrameSource2;

    // Page 4.
    int ComboBorders = 0;                              // "Borders:" index: 0 "No", 1 "Yes"
    QString ComboScrolling = QStringLiteral("Auto");   // "Scrolling:"
    bool NoResize = true;                              // "No Resize:" "true" / "false"
    QString EditNoFrames = QStringLiteral("Sorry, your browser does not support frames."); // "No Frames Text:"

    friend bool operator==(const FramesetWizardOptions &, const FramesetWizardOptions &) = default;
};

// "Vertical" or "Horizontal" clicked: names and sources of both frames become
// that orientation's defaults; the browsed paths stay.
void ShowOrientation(FramesetWizardOptions &options, FrameOrientation orientation);

// The two panel captions Finish writes: those of the chosen orientation.
FramePanelCaptions frameSizes(const FramesetWizardOptions &options);

// Pages that hold the checked fields; the controls are `EditFileName` on
// page 1 and `EditName1`, `EditSource1`, `EditName2`, `EditSource2` on page 3.
inline constexpr int kFramesetFilePage = 1;
inline constexpr int kFramesPage = 3;

// Finish's checks in their order; nothing when Finish may go on.
std::optional<InputProblem> CheckFrameFields(const FramesetWizardOptions &options);

// The frameset element; every line but the last ends with CRLF. indentStep is
// as many blanks as the block indent.
QString BuildFramesetText(const FramesetWizardOptions &options, const QString &indentStep);
// The frameset page's whole text; only its Generator line follows XhtmlMode.
QString FramesetPageText(const FramesetWizardOptions &options, const OutputStyle &style,
                         const QString &indentStep);
// The whole text of a blank page for the frame of the given name.
QString BlankFramePageText(const QString &frameName);

// One file that Finish puts in place.
struct PlannedFile
{
    QString Path;
    // A chosen source copied to Path; empty when Text is written instead.
    QString CopyFrom;
    QString Text;
    // Only the frameset page may replace a file: the save dialog asked.
    // Every other target is left alone when it exists by the time it is due.
    bool ReplaceExisting = false;

    friend bool operator==(const PlannedFile &, const PlannedFile &) = default;
};

struct FramesetPlan
{
    // In writing order: the first frame's file, the second's, the frameset page.
    QList<PlannedFile> Files;
    // Opened in this order once all is written: the frameset page, then the
    // first and the second frame's file (whether written now or already there).
    QStringList OpenFiles;
};

// Whether a path names something that exists; the plan asks about browsed
// sources and about targets.
using PathExists = std::function<bool(const QString &path)>;

// Finish after the checks passed. With D the frameset page's folder, each
// frame's file is D + its "Source:" text. A browsed source is copied there
// when it exists and its file name is still the "Source:" text (an
// orientation switch or an edit makes it stale); otherwise a blank page is
// written. Neither replaces a file that exists, nor the frameset page, nor
// the first frame's file.
FramesetPlan PlanFrameset(const FramesetWizardOptions &options, const OutputStyle &style,
                          const QString &indentStep, const PathExists &exists);

} // namespace qv::assistants
