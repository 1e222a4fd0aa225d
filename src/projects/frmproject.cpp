/*
 * Builds the Project Options dialog and moves values between a ProjectOptions copy and its
 * controls. The caller hands the options in with setValues, calls FillControls, runs exec, then
 * reads values(base) if Cancelled is false. OkClick checks that a chosen template has a file,
 * writes the controls into m_values and accepts. Cancel rejects and leaves Cancelled true. The two
 * check boxes enable their edits through their toggled handlers, which FillControls also calls
 * directly.
 */
#include "projects/frmproject.h"

#include "platform/dialogservice.h"
#include "projects/tfilemgr.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {
// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

TfrmProject::TfrmProject(TFileMgr *fileMgr, QWidget *parent)
    : QDialog(parent)
    , m_fileMgr(fileMgr)
{
    setObjectName(QStringLiteral("TfrmProject"));
    setWindowTitle(QStringLiteral("Project Options"));
    resize(472, 329);

    CheckXhtml = named(new QCheckBox(QStringLiteral("Use Xhtml End Tags")), "CheckXhtml");
    CheckWrap = named(new QCheckBox(QStringLiteral("Use Wrapped Formatting")), "CheckWrap");
    CheckTemplate = named(new QCheckBox(QStringLiteral("Use Template File")), "CheckTemplate");
    EditTemplate = named(new QLineEdit, "EditTemplate");
    ButTemplate = named(new QPushButton(QStringLiteral("...")), "ButTemplate");
    EditBasePath = named(new QLineEdit, "EditBasePath");
    CheckComments = named(new QCheckBox(QStringLiteral("Use Auto Comments")), "CheckComments");
    EditAuthor = named(new QLineEdit, "EditAuthor");
    EditCompany = named(new QLineEdit, "EditCompany");
    EditCopyright = named(new QLineEdit, "EditCopyright");
    ButOk = named(new QPushButton(QStringLiteral("OK")), "ButOk");
    ButCancel = named(new QPushButton(QStringLiteral("Cancel")), "ButCancel");
    ButHelp = named(new QPushButton(QStringLiteral("Help")), "ButHelp");
    // These start disabled to match the unchecked boxes; FillControls later sets the real state.
    EditTemplate->setEnabled(false);
    ButTemplate->setEnabled(false);
    for (QLineEdit *edit : {EditAuthor, EditCompany, EditCopyright})
        edit->setEnabled(false);
    // OK is the only default button. The others lose auto-default so that Enter presses OK even
    // while another button has focus.
    ButOk->setDefault(true);
    ButCancel->setAutoDefault(false);
    ButHelp->setAutoDefault(false);
    ButTemplate->setAutoDefault(false);

    auto *options = new QGroupBox(QStringLiteral("Project Options"));
    auto *optionsGrid = new QGridLayout(options);
    optionsGrid->addWidget(CheckXhtml, 0, 0);
    optionsGrid->addWidget(CheckWrap, 0, 1, 1, 2);
    optionsGrid->addWidget(CheckTemplate, 1, 0, 1, 3);
    optionsGrid->addWidget(EditTemplate, 2, 0, 1, 2);
    optionsGrid->addWidget(ButTemplate, 2, 2);
    optionsGrid->addWidget(new QLabel(QStringLiteral("Base Path:")), 3, 0, 1, 3);
    optionsGrid->addWidget(EditBasePath, 4, 0, 1, 3);

    auto *comments = new QGroupBox(QStringLiteral("Automatic Information Comments"));
    auto *commentsGrid = new QGridLayout(comments);
    commentsGrid->addWidget(CheckComments, 0, 0, 1, 2);
    commentsGrid->addWidget(new QLabel(QStringLiteral("Author:")), 1, 0);
    commentsGrid->addWidget(EditAuthor, 1, 1);
    commentsGrid->addWidget(new QLabel(QStringLiteral("Company:")), 2, 0);
    commentsGrid->addWidget(EditCompany, 2, 1);
    commentsGrid->addWidget(new QLabel(QStringLiteral("Copyright:")), 3, 0);
    commentsGrid->addWidget(EditCopyright, 3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButOk);
    buttons->addWidget(ButCancel);
    buttons->addWidget(ButHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(comments);
    layout->addLayout(buttons);

    connect(ButOk, &QPushButton::clicked, this, &TfrmProject::OkClick);
    // Cancel bypasses OkClick, so Cancelled keeps its initial true.
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButHelp, &QPushButton::clicked, this, &TfrmProject::ButHelpClick);
    connect(ButTemplate, &QPushButton::clicked, this, &TfrmProject::ButTemplateClick);
    connect(CheckTemplate, &QCheckBox::toggled, this, &TfrmProject::CheckTemplateClick);
    connect(CheckComments, &QCheckBox::toggled, this, &TfrmProject::CheckCommentsClick);
}

void TfrmProject::setValues(const projects::ProjectOptions &options)
{
    m_values = options;
}

// Only these ten fields come from the dialog. Every other field keeps base's value, and
// SaveDesktop is whatever setValues was given, since no control edits it.
projects::ProjectOptions TfrmProject::values(const projects::ProjectOptions &base) const
{
    projects::ProjectOptions result = base;
    result.BasePath = m_values.BasePath;
    result.UseTemplate = m_values.UseTemplate;
    result.TemplateFile = m_values.TemplateFile;
    result.UseComments = m_values.UseComments;
    result.Author = m_values.Author;
    result.Company = m_values.Company;
    result.CopyrightText = m_values.CopyrightText;
    result.ProjectXhtml = m_values.ProjectXhtml;
    result.ProjectWrapping = m_values.ProjectWrapping;
    result.SaveDesktop = m_values.SaveDesktop;
    return result;
}

void TfrmProject::FillControls()
{
    CheckXhtml->setChecked(m_values.ProjectXhtml);
    CheckWrap->setChecked(m_values.ProjectWrapping);
    EditBasePath->setText(m_values.BasePath);
    CheckTemplate->setChecked(m_values.UseTemplate);
    // Called by hand because setChecked emits toggled only when the state changes. It must run
    // before the text is set, because it clears the edit when the box is off.
    CheckTemplateClick();
    // Shown even when the template is off, in the disabled edit.
    EditTemplate->setText(m_values.TemplateFile);
    CheckComments->setChecked(m_values.UseComments);
    // Same reason as for the template: without this, loading an unchecked value into an already
    // unchecked box would leave the edits' state unset.
    CheckCommentsClick();
    EditAuthor->setText(m_values.Author);
    EditCompany->setText(m_values.Company);
    EditCopyright->setText(m_values.CopyrightText);
}

void TfrmProject::OkClick()
{
    // These two are stored even when the template check below keeps the dialog open.
    m_values.ProjectWrapping = CheckWrap->isChecked();
    m_values.ProjectXhtml = CheckXhtml->isChecked();
    // A checked template with no file keeps the dialog open with focus on the edit. Cancelled
    // stays true.
    if (CheckTemplate->isChecked() && EditTemplate->text().isEmpty()) {
        DialogService::messageBox(
            this, QStringLiteral("To use a template file, you must enter or browse for a template file to use."),
            QStringLiteral("No Template File"), MsgIcon::Information, BtnOk);
        EditTemplate->setFocus();
        return;
    }
    m_values.BasePath = EditBasePath->text();
    m_values.UseTemplate = CheckTemplate->isChecked();
    m_values.TemplateFile = EditTemplate->text();
    m_values.UseComments = CheckComments->isChecked();
    m_values.Author = EditAuthor->text();
    m_values.Company = EditCompany->text();
    m_values.CopyrightText = EditCopyright->text();
    Cancelled = false;
    accept();
}

// Unchecking clears the edit, so after OK TemplateFile is empty whenever UseTemplate is false.
void TfrmProject::CheckTemplateClick()
{
    const bool on = CheckTemplate->isChecked();
    EditTemplate->setEnabled(on);
    ButTemplate->setEnabled(on);
    if (!on)
        EditTemplate->clear();
}

void TfrmProject::CheckCommentsClick()
{
    const bool on = CheckComments->isChecked();
    for (QLineEdit *edit : {EditAuthor, EditCompany, EditCopyright})
        edit->setEnabled(on);
}

void TfrmProject::ButTemplateClick()
{
    // Unlike the wizard, a cancelled choice empties the edit.
    EditTemplate->setText(m_fileMgr->OpenHtmlFile(true));
}

void TfrmProject::ButHelpClick()
{
    // raise() puts the dialog back above the help window once the topic is shown.
    m_fileMgr->ShowHelpTopic(QStringLiteral("root/projopts.html"), this);
    raise();
}

} // namespace qv
