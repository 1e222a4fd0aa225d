/*
 * Builds the frameset wizard's five pages, keeps one preview splitter per orientation, and writes
 * the frameset on Finish. The state lives in the widgets plus three full paths (m_framesetFile,
 * m_frameSource1, m_frameSource2) that the edits show only as bare file names. options() and
 * setOptions() convert between this state and FramesetWizardOptions, and a change of orientation
 * makes a round trip through both. The constructor registers CheckFrameFields as the check and
 * FinishFrameset as the commit; FinishFrameset plans the files from options(), writes them and
 * opens them through the host.
 */
#include "assistants/frmwizframe.h"

#include "assistants/assistantfiles.h"
#include "assistants/assistanthost.h"
#include "assistants/framesetwriter.h"
#include "assistants/wizardpage.h"
#include "platform/dialogservice.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qv::assistants {

namespace {

// One captioned half of a preview. The Ignored size policy lets the splitter set its size freely,
// and the minimum size, together with non-collapsible children, keeps each half visible.
QLabel *newPanel(QWidget *parent, const QString &name)
{
    auto *panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setMinimumSize(kFrameMinPanel, kFrameMinPanel);
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return panel;
}

// Keeps only the name, e.g. "/dir/page.html" gives "page.html"; an empty path gives an empty name.
QString fileNameOnly(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

FramePreviewSplitter::FramePreviewSplitter(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{
    // A Horizontal splitter places its panels side by side with an upright handle, hence
    // "SplitVertical" and the Left/Right panel names.
    const bool sideBySide = orientation == Qt::Horizontal;
    setObjectName(sideBySide ? QStringLiteral("SplitVertical") : QStringLiteral("SplitHorizontal"));
    // The fixed size lets setPosition treat positions as pixels of the preview.
    setFixedSize(kFramePreviewSize, kFramePreviewSize);
    setHandleWidth(kFrameSplitterWidth);
    setChildrenCollapsible(false);
    setOpaqueResize(true);
    m_first = newPanel(this, sideBySide ? QStringLiteral("PanelLeft") : QStringLiteral("PanelTop"));
    m_second = newPanel(this, sideBySide ? QStringLiteral("PanelRight") : QStringLiteral("PanelBottom"));
    addWidget(m_first);
    addWidget(m_second);
    setPosition(kFrameSplitterStart);
}

void FramePreviewSplitter::setPosition(int position)
{
    // The second panel takes what remains after the handle, so both panels and the handle fill the
    // preview. With a 200-pixel preview and a 2-pixel handle, position 60 gives sizes {60, 138},
    // and position() reads 60 back.
    setSizes({position, kFramePreviewSize - kFrameSplitterWidth - position});
}

TfrmWizFrame::TfrmWizFrame(const AssistantContext &context, AssistantHost &host)
    : AssistantDialog(context, QStringLiteral("Basic Frames Wizard"), QString()),
      m_host(host), m_indentStep(readIndentStep(host))
{
    setObjectName(QStringLiteral("frmWizFrame"));
    addPage(introPage());
    addPage(titlePage());
    addPage(orientationPage());
    addPage(framesPage());
    addPage(optionsPage());
    setOptions(FramesetWizardOptions{});
    // The check runs on a fresh options() snapshot; the commit ignores its string argument and
    // reports whether the files were written.
    setCheck([this] { return CheckFrameFields(options()); });
    setCommit([this](const QString &) { return FinishFrameset(); });
}

QWidget *TfrmWizFrame::introPage()
{
    return WizardPage::ofTexts(
        {QStringLiteral("This Wizard will help you create a basic frameset. By default it will create the documents "
                        "that load within the frames."),
         QStringLiteral("This frameset will be created as a new file that will be loaded into the editor as well as "
                        "the files that load within the frames.")});
}

QWidget *TfrmWizFrame::titlePage()
{
    auto *page = new WizardPage;
    page->addText(QStringLiteral("Type in a Title for this page."));
    m_title = namedEdit(page, QStringLiteral("EditTitle"));
    page->addWidget(m_title);
    page->pageLayout()->addSpacing(8);
    page->addText(QStringLiteral("Use the Browse button to select a directory for the frameset page and to name the "
                                 "frameset file."));
    // Shows the chosen file's name; what counts is the path the save
    // dialog returned.
    m_fileName = namedEdit(page, QStringLiteral("EditFileName"));
    // Display only: the path that counts is kept in m_framesetFile.
    m_fileName->setReadOnly(true);
    auto *browse = fieldButton(page, QStringLiteral("Browse..."), QStringLiteral("ButBrowse"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_fileName, 1);
    row->addWidget(browse);
    page->pageLayout()->addLayout(row);
    page->endWith(kClickNextText);
    connect(browse, &QPushButton::clicked, this, &TfrmWizFrame::ButBrowseClick);
    return page;
}

QWidget *TfrmWizFrame::orientationPage()
{
    auto *page = new WizardPage;
    page->addText(QStringLiteral("Select the orientation of the frames you want, then adjust the size. Sizes are "
                                 "generated in percentage of browser window."));
    m_vertical = new QRadioButton(QStringLiteral("Vertical"), page);
    m_vertical->setObjectName(QStringLiteral("RadioVertical"));
    m_horizontal = new QRadioButton(QStringLiteral("Horizontal"), page);
    m_horizontal->setObjectName(QStringLiteral("RadioHorizontal"));
    auto *choices = new QVBoxLayout;
    choices->addWidget(m_vertical);
    choices->addWidget(m_horizontal);
    choices->addStretch(1);

    auto *preview = new QFrame(page);
    preview->setObjectName(QStringLiteral("PanelPreview"));
    preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *inside = new QHBoxLayout(preview);
    // Margins equal to the frame width keep the splitters inside the sunken border; the fixed size
    // below adds twice the frame width for the same reason.
    inside->setContentsMargins(preview->frameWidth(), preview->frameWidth(), preview->frameWidth(),
                               preview->frameWidth());
    m_splitVertical = new FramePreviewSplitter(Qt::Horizontal, preview);
    m_splitHorizontal = new FramePreviewSplitter(Qt::Vertical, preview);
    // Both splitters share the layout; setOptions hides the one that does not match the
    // orientation, so only one of them shows.
    inside->addWidget(m_splitVertical);
    inside->addWidget(m_splitHorizontal);
    preview->setFixedSize(kFramePreviewSize + 2 * preview->frameWidth(),
                          kFramePreviewSize + 2 * preview->frameWidth());

    auto *row = new QHBoxLayout;
    row->addLayout(choices);
    row->addWidget(preview);
    row->addStretch(1);
    page->pageLayout()->addLayout(row);
    page->endWith(kClickNextText);

    // clicked fires only on user clicks, so the setChecked calls inside setOptions do not lead
    // back here.
    connect(m_vertical, &QRadioButton::clicked, this, [this] { orientationClicked(FrameOrientation::Vertical); });
    connect(m_horizontal, &QRadioButton::clicked, this, [this] { orientationClicked(FrameOrientation::Horizontal); });
    // splitterMoved follows drags and dragTo, but not setSizes, so setOptions refreshes the
    // captions itself.
    connect(m_splitVertical, &QSplitter::splitterMoved, this, &TfrmWizFrame::showSizes);
    connect(m_splitHorizontal, &QSplitter::splitterMoved, this, &TfrmWizFrame::showSizes);
    return page;
}

QGroupBox *TfrmWizFrame::frameGroup(int frame, QLineEdit **name, QLineEdit **source)
{
    const QString number = QString::number(frame);
    auto *group = new QGroupBox;
    // The frame number is appended to each object name, e.g. "GroupFrame2" and "EditName2".
    group->setObjectName(QStringLiteral("GroupFrame") + number);
    *name = namedEdit(group, QStringLiteral("EditName") + number);
    *source = namedEdit(group, QStringLiteral("EditSource") + number);
    auto *browse = fieldButton(group, QStringLiteral("Browse..."), QStringLiteral("ButBrowse") + number);
    auto *form = new QFormLayout(group);
    // Two groups and two paragraphs share the page: kept tight, they fit
    // the wizard's fixed height.
    int left = 0, top = 0, right = 0, bottom = 0;
    form->getContentsMargins(&left, &top, &right, &bottom);
    // Halving the top and bottom margins keeps the two groups compact.
    form->setContentsMargins(left, top / 2, right, bottom / 2);
    form->setVerticalSpacing(2);
    form->addRow(QStringLiteral("Name:"), *name);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(*source, 1);
    sourceRow->addWidget(browse);
    form->addRow(QStringLiteral("Source:"), sourceRow);
    // frame is captured by value, so each button fills its own pair of source edit and path.
    connect(browse, &QPushButton::clicked, this, [this, frame] { browseFrameSource(frame); });
    return group;
}

QWidget *TfrmWizFrame::framesPage()
{
    auto *page = new WizardPage;
    page->addText(QStringLiteral("Each frame needs a name and a source document. Type in a name for the frame or "
                                 "accept the default names."));
    page->addText(QStringLiteral("Browse for an existing source document, or accept the defaults and a blank page "
                                 "will be created for you."));
    // The edits come back through the output pointers into the member fields.
    m_group1 = frameGroup(1, &m_name1, &m_source1);
    m_group2 = frameGroup(2, &m_name2, &m_source2);
    page->addWidget(m_group1);
    page->addWidget(m_group2);
    page->endWith(kClickNextText);
    return page;
}

QWidget *TfrmWizFrame::optionsPage()
{
    auto *page = new WizardPage;
    page->addText(QStringLiteral("Select some of the basic options for your frameset or accept the defaults. When you "
                                 "click Finish, your frameset will be created."));
    m_borders = namedDropDown(page, QStringLiteral("ComboBorders"), kFrameBorderChoices);
    m_scrolling = namedDropDown(page, QStringLiteral("ComboScrolling"), kFrameScrollingChoices);
    m_noResize = namedDropDown(page, QStringLiteral("ComboNoResize"), kFrameNoResizeChoices);
    m_noFrames = namedEdit(page, QStringLiteral("EditNoFrames"));
    QFormLayout *form = page->addForm();
    form->addRow(QStringLiteral("Borders:"), m_borders);
    form->addRow(QStringLiteral("Scrolling:"), m_scrolling);
    form->addRow(QStringLiteral("No Resize:"), m_noResize);
    form->addRow(QStringLiteral("No Frames Text:"), m_noFrames);
    page->endWith(
        QStringLiteral("Click Finish to create the frameset. You may also use the Back button to make changes."));
    return page;
}

// A cancelled browse forgets the file although the field still shows it;
// Finish then asks for one again.
void TfrmWizFrame::ButBrowseClick()
{
    // Without a file service the path is empty, just as it is after a cancel.
    m_framesetFile = context().files ? context().files->PromptSaveFile(FileDialogKind::Html) : QString();
    if (!m_framesetFile.isEmpty())
        m_fileName->setText(fileNameOnly(m_framesetFile));
}

void TfrmWizFrame::browseFrameSource(int frame)
{
    // The path is stored even when it is empty, so a cancelled browse clears the stored source
    // while the edit keeps its old text.
    const QString path = context().files ? context().files->PromptOpenFile(FileDialogKind::Html) : QString();
    (frame == 1 ? m_frameSource1 : m_frameSource2) = path;
    if (!path.isEmpty())
        (frame == 1 ? m_source1 : m_source2)->setText(fileNameOnly(path));
}

void TfrmWizFrame::orientationClicked(FrameOrientation orientation)
{
    // A full round trip: every widget is read, ShowOrientation adjusts the options for the new
    // orientation, and setOptions rewrites every widget, so the preview, group titles and names
    // change together.
    FramesetWizardOptions chosen = options();
    ShowOrientation(chosen, orientation);
    setOptions(chosen);
}

void TfrmWizFrame::showSizes()
{
    // The hidden splitter's captions are refreshed as well, so they are already right when the
    // orientation changes.
    for (FramePreviewSplitter *split : {m_splitVertical, m_splitHorizontal}) {
        const FramePanelCaptions captions = framePanelCaptions(split->position());
        split->first()->setText(captions.First);
        split->second()->setText(captions.Second);
    }
}

void TfrmWizFrame::setOptions(const FramesetWizardOptions &options)
{
    m_title->setText(options.EditTitle);
    m_framesetFile = options.FramesetFile;
    m_fileName->setText(fileNameOnly(options.FramesetFile));

    // Anything other than Vertical is treated as horizontal here.
    const bool vertical = options.Orientation == FrameOrientation::Vertical;
    m_vertical->setChecked(vertical);
    m_horizontal->setChecked(!vertical);
    m_splitVertical->setVisible(vertical);
    m_splitHorizontal->setVisible(!vertical);
    // Both positions are restored, including the hidden one, so options() returns both unchanged.
    m_splitVertical->setPosition(options.VerticalSplitter);
    m_splitHorizontal->setPosition(options.HorizontalSplitter);
    // setPosition does not emit splitterMoved, so the captions have to be updated here.
    showSizes();

    const FrameDefaults groups = frameDefaults(options.Orientation);
    m_group1->setTitle(groups.Group1);
    m_group2->setTitle(groups.Group2);
    m_name1->setText(options.EditName1);
    m_source1->setText(options.EditSource1);
    m_frameSource1 = options.FrameSource1;
    m_name2->setText(options.EditName2);
    m_source2->setText(options.EditSource2);
    m_frameSource2 = options.FrameSource2;

    // ComboBorders is used directly as an index, while the scrolling choice is matched by text and
    // gives -1 when it is not listed.
    m_borders->setCurrentIndex(options.ComboBorders);
    m_scrolling->setCurrentIndex(m_scrolling->findText(options.ComboScrolling));
    // NoResize true maps to row 0, which is the row options() reads back as true.
    m_noResize->setCurrentIndex(options.NoResize ? 0 : 1);
    m_noFrames->setText(options.EditNoFrames);
    // The cursor moves to the start so that a long text shows its beginning.
    m_noFrames->setCursorPosition(0);
}

FramesetWizardOptions TfrmWizFrame::options() const
{
    FramesetWizardOptions options;
    options.EditTitle = m_title->text();
    options.FramesetFile = m_framesetFile;
    // Only a checked Horizontal button gives Horizontal; otherwise the result is Vertical.
    options.Orientation = m_horizontal->isChecked() ? FrameOrientation::Horizontal : FrameOrientation::Vertical;
    options.VerticalSplitter = m_splitVertical->position();
    options.HorizontalSplitter = m_splitHorizontal->position();
    options.EditName1 = m_name1->text();
    options.EditSource1 = m_source1->text();
    options.FrameSource1 = m_frameSource1;
    options.EditName2 = m_name2->text();
    options.EditSource2 = m_source2->text();
    options.FrameSource2 = m_frameSource2;
    options.ComboBorders = m_borders->currentIndex();
    options.ComboScrolling = m_scrolling->currentText();
    options.NoResize = m_noResize->currentIndex() == 0;
    options.EditNoFrames = m_noFrames->text();
    return options;
}

// Finish once the checks passed: every file in place, or none and a message
// naming the file that failed, the wizard staying open.
bool TfrmWizFrame::FinishFrameset()
{
    // The plan is built from the current fields, the output style, the indent read at construction
    // and a test for existing paths.
    const FramesetPlan plan = PlanFrameset(options(), context().style, m_indentStep, pathExistsOnDisk);
    const FramesetWriteResult written = WriteFramesetPlan(plan);
    // On failure nothing is opened and false is returned, so the wizard stays open.
    if (!written.Ok) {
        DialogService::messageBox(this,
                                  QStringLiteral("The file %1 could not be written.\n\n%2\n\nNo file of the frameset "
                                                 "was written.")
                                      .arg(written.FailedFile, written.Error),
                                  QStringLiteral("Write Failed"), MsgIcon::Warning, BtnOk);
        return false;
    }
    // Files are opened only after the whole write has succeeded, in the plan's order.
    for (const QString &path : plan.OpenFiles)
        m_host.OpenDocument(path);
    return true;
}

} // namespace qv::assistants
