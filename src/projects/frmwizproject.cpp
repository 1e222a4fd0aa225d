/*
 * Runs a New Project wizard whose pages sit in a QStackedWidget. Back, Next and the Ctrl+Tab
 * shortcuts all go through showPage, and Page1Change then sets Back's state, Next's label and the
 * focus. ProjectFileName, RootDir and Values.BaseDir are set only by the browse button, not by
 * typing in the file edit. Finish checks the file name and template, copies the controls into
 * Values and clears Cancelled. The caller reads ProjectFileName and Values after exec.
 */
#include "projects/frmwizproject.h"

#include "platform/dialogservice.h"
#include "projects/projectpaths.h"
#include "projects/tfilemgr.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

// Word wrap lets the long instructions fit the page width.
QLabel *text(const QString &words)
{
    auto *label = new QLabel(words);
    label->setWordWrap(true);
    return label;
}

// The stretch pushes bottom, the page's footer text, to the foot of the page whatever the top
// holds.
QWidget *page(const QString &objectName, const QList<QWidget *> &top, QWidget *bottom)
{
    auto *widget = new QWidget;
    widget->setObjectName(objectName);
    auto *layout = new QVBoxLayout(widget);
    for (QWidget *w : top)
        layout->addWidget(w);
    layout->addStretch(1);
    layout->addWidget(bottom);
    return widget;
}

// The edit takes all spare width, and zero margins keep the row aligned with the page's other
// widgets.
QWidget *row(QWidget *edit, QWidget *button)
{
    auto *widget = new QWidget;
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return widget;
}

// Loose sheets of paper in muted beige, for the panel on the left.
QPixmap sheetsPicture()
{
    QPixmap pixmap(164, 305);
    pixmap.fill(QColor(226, 214, 190));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Each pair is a sheet's centre in pixels and its rotation in degrees.
    const QList<std::pair<QPointF, qreal>> sheets = {{{40, 60}, -12}, {{95, 120}, 8}, {{55, 190}, -4},
                                                     {{110, 250}, 15}};
    for (const auto &[centre, angle] : sheets) {
        // save and restore confine each translate and rotate to one sheet, so the sheets do not
        // compound.
        p.save();
        p.translate(centre);
        p.rotate(angle);
        p.setPen(QColor(170, 155, 125));
        p.setBrush(QColor(246, 239, 222));
        // The sheet is 68 by 88 and centred on the translated origin. Ruled lines run every 8
        // pixels from -30, giving -30, -22, … 26, eight lines in all.
        p.drawRect(QRectF(-34, -44, 68, 88));
        p.setPen(QColor(200, 188, 160));
        for (int y = -30; y <= 30; y += 8)
            p.drawLine(QPointF(-24, y), QPointF(24, y));
        p.restore();
    }
    return pixmap;
}

// The footer of every page but the last, which asks for Finish instead.
const QString kNext = QStringLiteral("Click Next to continue...");

} // namespace

TfrmWizProject::TfrmWizProject(TFileMgr *fileMgr, bool xhtmlEnds, bool globalWrapped, QWidget *parent)
    : QDialog(parent)
    , m_fileMgr(fileMgr)
{
    setObjectName(QStringLiteral("TfrmWizProject"));
    setWindowTitle(QStringLiteral("New Project Wizard"));
    resize(500, 350);

    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("ImageWizard"));
    // The width matches the 164-pixel pixmap, while scaled contents stretch it to whatever height
    // the dialog gives.
    picture->setFixedWidth(164);
    picture->setPixmap(sheetsPicture());
    picture->setScaledContents(true);

    EditProjectFile = new QLineEdit;
    EditProjectFile->setObjectName(QStringLiteral("EditProjectFile"));
    ButBrowseProject = new QPushButton(QStringLiteral("..."));
    ButBrowseProject->setObjectName(QStringLiteral("ButBrowseProject"));
    EditBasePath = new QLineEdit;
    EditBasePath->setObjectName(QStringLiteral("EditBasePath"));
    CheckTemplate = new QCheckBox(QStringLiteral("Use Template File"));
    CheckTemplate->setObjectName(QStringLiteral("CheckTemplate"));
    EditTemplate = new QLineEdit;
    EditTemplate->setObjectName(QStringLiteral("EditTemplate"));
    EditTemplate->setEnabled(false);
    ButTemplate = new QPushButton(QStringLiteral("..."));
    ButTemplate->setObjectName(QStringLiteral("ButTemplate"));
    ButTemplate->setEnabled(false);
    CheckComments = new QCheckBox(QStringLiteral("Use Auto Comments"));
    CheckComments->setObjectName(QStringLiteral("CheckComments"));
    EditAuthor = new QLineEdit;
    EditAuthor->setObjectName(QStringLiteral("EditAuthor"));
    EditCompany = new QLineEdit;
    EditCompany->setObjectName(QStringLiteral("EditCompany"));
    EditCopyright = new QLineEdit;
    EditCopyright->setObjectName(QStringLiteral("EditCopyright"));
    for (QLineEdit *edit : {EditAuthor, EditCompany, EditCopyright})
        edit->setEnabled(false);
    CheckXhtml = new QCheckBox(QStringLiteral("Use Xhtml End Tags"));
    CheckXhtml->setObjectName(QStringLiteral("CheckXhtml"));
    CheckWrap = new QCheckBox(QStringLiteral("Use Wrapped Formatting"));
    CheckWrap->setObjectName(QStringLiteral("CheckWrap"));

    auto *comments = new QWidget;
    auto *commentsGrid = new QGridLayout(comments);
    commentsGrid->setContentsMargins(0, 0, 0, 0);
    commentsGrid->addWidget(new QLabel(QStringLiteral("Author:")), 0, 0);
    commentsGrid->addWidget(EditAuthor, 0, 1);
    commentsGrid->addWidget(new QLabel(QStringLiteral("Company:")), 1, 0);
    commentsGrid->addWidget(EditCompany, 1, 1);
    commentsGrid->addWidget(new QLabel(QStringLiteral("Copyright:")), 2, 0);
    commentsGrid->addWidget(EditCopyright, 2, 1);

    // Pages are added in order, so index 0 is the intro, 1 the file, 2 the template, 3 the
    // comments and 4 the format. Finish relies on indices 1 and 2.
    Page1 = new QStackedWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    Page1->addWidget(page(QStringLiteral("PageIntro"),
                          {text(QStringLiteral("This Wizard will help you create a new project. You can setup the "
                                               "basic options and information for your project.")),
                           text(QStringLiteral("Please fill in the fields, or accept the defaults for your new "
                                               "project."))},
                          text(kNext)));
    Page1->addWidget(page(QStringLiteral("PageFile"),
                          {text(QStringLiteral("Please use the browse button to select a name and location for "
                                               "this new project.")),
                           row(EditProjectFile, ButBrowseProject),
                           text(QStringLiteral("Enter a Base Path for this project or accept the default which is "
                                               "the root directory of the project.")),
                           EditBasePath},
                          text(kNext)));
    Page1->addWidget(page(QStringLiteral("PageTemplate"),
                          {text(QStringLiteral("If you would to use a template file for this project, please "
                                               "check the box below and browse for the template file.")),
                           CheckTemplate, row(EditTemplate, ButTemplate)},
                          text(kNext)));
    Page1->addWidget(page(QStringLiteral("PageComments"),
                          {text(QStringLiteral("Auto comments will insert automatic authoring comments into each "
                                               "page as it is created. These comments are informational only in "
                                               "the source code.")),
                           CheckComments, comments},
                          text(kNext)));
    Page1->addWidget(page(QStringLiteral("PageFormat"),
                          {text(QStringLiteral("Please select whether to use wrapped formatting for the pages in "
                                               "this project. Wrapped formatting wraps and indents the attributes "
                                               "of HTML tags")),
                           CheckXhtml, CheckWrap},
                          text(QStringLiteral("Click Finish to create the new project. You may also use the Back "
                                              "button to make changes."))));

    BtBack = new QPushButton(QStringLiteral("Back"));
    BtBack->setObjectName(QStringLiteral("BtBack"));
    BtNext = new QPushButton(QStringLiteral("Next"));
    BtNext->setObjectName(QStringLiteral("BtNext"));
    BtCancel = new QPushButton(QStringLiteral("Cancel"));
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    ButHelp = new QPushButton(QStringLiteral("Help"));
    ButHelp->setObjectName(QStringLiteral("ButHelp"));
    // No button is auto-default, so Enter does not press Next or Cancel by accident.
    for (QPushButton *button : {BtBack, BtNext, BtCancel, ButHelp})
        button->setAutoDefault(false);

    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {BtBack, BtNext, BtCancel, ButHelp})
        buttons->addWidget(button);

    auto *upper = new QHBoxLayout;
    upper->addWidget(picture);
    upper->addWidget(Page1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(upper, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);

    connect(BtBack, &QPushButton::clicked, this, &TfrmWizProject::BtBackClick);
    connect(BtNext, &QPushButton::clicked, this, &TfrmWizProject::BtNextClick);
    // Cancelled is set explicitly here, not left to its initial value.
    connect(BtCancel, &QPushButton::clicked, this, [this] {
        Cancelled = true;
        reject();
    });
    connect(ButHelp, &QPushButton::clicked, this, &TfrmWizProject::ButHelpClick);
    connect(ButBrowseProject, &QPushButton::clicked, this, &TfrmWizProject::ButBrowseProjectClick);
    connect(CheckTemplate, &QCheckBox::toggled, this, &TfrmWizProject::CheckTemplateClick);
    connect(ButTemplate, &QPushButton::clicked, this, &TfrmWizProject::ButTemplateClick);
    connect(CheckComments, &QCheckBox::toggled, this, &TfrmWizProject::CheckCommentsClick);
    connect(Page1, &QStackedWidget::currentChanged, this, &TfrmWizProject::Page1Change);
    auto *forward = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // The modulo wraps around: from the last page, Ctrl+Tab goes to page 0.
    connect(forward, &QShortcut::activated, this, [this] { showPage((Page1->currentIndex() + 1) % PageCount); });
    auto *backward = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    // Adding PageCount before the modulo keeps the index non-negative, so from page 0 this goes to
    // the last page.
    connect(backward, &QShortcut::activated, this,
            [this] { showPage((Page1->currentIndex() + PageCount - 1) % PageCount); });

    CheckXhtml->setChecked(xhtmlEnds);
    CheckWrap->setChecked(globalWrapped);
    // The first page added is already current, so this emits no currentChanged. Back's initial
    // state and Next's focus are therefore set by hand.
    Page1->setCurrentIndex(0);
    BtBack->setEnabled(false);
    BtNext->setFocus();
}

// currentChanged fires only on a change, so Page1Change is called directly when the index is
// already current.
void TfrmWizProject::showPage(int index)
{
    if (Page1->currentIndex() == index)
        Page1Change();
    else
        Page1->setCurrentIndex(index);
}

void TfrmWizProject::Page1Change()
{
    // Back is disabled on the first page and enabled on the middle ones.
    const int index = Page1->currentIndex();
    // The last page keeps Back as it was: reached with Next it stays enabled.
    if (index == 0)
        BtBack->setEnabled(false);
    else if (index < PageCount - 1)
        BtBack->setEnabled(true);
    BtNext->setText(index == PageCount - 1 ? QStringLiteral("Finish") : QStringLiteral("Next"));
    QWidget *current = Page1->currentWidget();
    current->setFocus();
    // Focus moves to the page's first focusable child, but only if the next widget in the chain
    // lies inside the page. Otherwise it stays on the page widget.
    if (QWidget *first = current->nextInFocusChain(); first && current->isAncestorOf(first))
        first->setFocus();
}

void TfrmWizProject::BtBackClick()
{
    // The guard keeps Back on page 0 from doing anything.
    if (Page1->currentIndex() > 0)
        showPage(Page1->currentIndex() - 1);
}

void TfrmWizProject::BtNextClick()
{
    // On the last page Next is labelled Finish and validates instead of moving on.
    if (Page1->currentIndex() == PageCount - 1)
        Finish();
    else
        showPage(Page1->currentIndex() + 1);
}

void TfrmWizProject::ButBrowseProjectClick()
{
    const QString path = m_fileMgr->AskProjectFileName();
    // An empty path means the user cancelled, and the previous choice and Base Path stay.
    if (path.isEmpty())
        return;
    ProjectFileName = path;
    EditProjectFile->setText(path);
    // The site root is the chosen file's folder, as folderPath gives it, followed by "root/". Its
    // file URL becomes BaseDir and prefills Base Path, which the user may still edit.
    RootDir = projects::folderPath(projects::folderOf(path)) + QStringLiteral("root/");
    Values.BaseDir = projects::fileUrlOfFolder(RootDir);
    EditBasePath->setText(Values.BaseDir);
}

void TfrmWizProject::CheckTemplateClick()
{
    const bool on = CheckTemplate->isChecked();
    EditTemplate->setEnabled(on);
    ButTemplate->setEnabled(on);
    // Unchecking clears the edit, so no template name is kept while the option is off.
    if (!on)
        EditTemplate->clear();
}

void TfrmWizProject::ButTemplateClick()
{
    const QString path = m_fileMgr->OpenHtmlFile(true);
    // Unlike Project Options, a cancelled choice keeps the text already in the edit.
    if (!path.isEmpty())
        EditTemplate->setText(path);
}

void TfrmWizProject::CheckCommentsClick()
{
    const bool on = CheckComments->isChecked();
    for (QLineEdit *edit : {EditAuthor, EditCompany, EditCopyright})
        edit->setEnabled(on);
}

void TfrmWizProject::ButHelpClick()
{
    m_fileMgr->ShowHelpTopic(QStringLiteral("root/projwiz.html"), this);
    raise();
}

// The file name is checked before the template. Each failed check shows its page and focuses the
// field to fill, and the wizard stays open. The Xhtml and wrapping choices are stored before
// either check.
void TfrmWizProject::Finish()
{
    Values.ProjectXhtml = CheckXhtml->isChecked();
    Values.ProjectWrapping = CheckWrap->isChecked();
    if (ProjectFileName.isEmpty()) {
        DialogService::messageBox(this, QStringLiteral("You must select a name and location for the new project."),
                                  QStringLiteral("No File Name"), MsgIcon::Information, BtnOk);
        showPage(1);
        // Focus is set after showPage, so it overrides the first-child focus Page1Change gave.
        EditProjectFile->setFocus();
        return;
    }
    if (CheckTemplate->isChecked() && EditTemplate->text().isEmpty()) {
        DialogService::messageBox(
            this, QStringLiteral("To use a template file, you must enter or browse for a template file to use."),
            QStringLiteral("No Template File"), MsgIcon::Information, BtnOk);
        showPage(2);
        EditTemplate->setFocus();
        return;
    }
    // Base Path comes from the edit, while Values.BaseDir keeps what the browse button set.
    Values.BasePath = EditBasePath->text();
    Values.UseTemplate = CheckTemplate->isChecked();
    Values.TemplateFile = EditTemplate->text();
    Values.UseComments = CheckComments->isChecked();
    Values.Author = EditAuthor->text();
    Values.Company = EditCompany->text();
    Values.CopyrightText = EditCopyright->text();
    // Cancelled is cleared only here, once both checks have passed.
    Cancelled = false;
    accept();
}

} // namespace qv
