/*
 * Builds a modal preferences dialog with three tabs (general check boxes, the browser path boxes,
 * and the FTP and image program boxes), fills them from TReg and GlobalOutputOptions, and writes
 * them back on OK. The constructor creates every control first and only then runs the three Load
 * steps, since each of them writes into boxes that must already exist. Every "..." button goes
 * through browseInto, which puts a chosen path into its own box. ButOKClick checks all browser
 * boxes for commas before anything is written, then saves the program boxes, the browsers and the
 * general options in that order, and closes with accept.
 */
#include "settings/frmprefs.h"

#include "platform/dialogservice.h"
#include "platform/helpwindow.h"
#include "settings/dataext.h"
#include "settings/treg.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

// kExternals and kSettings are the settings sections the values are read from and written to;
// kCaption is both the window title and the caption of the comma warning.
const QString kExternals = QStringLiteral("Externals");
const QString kSettings = QStringLiteral("Settings");
const QString kCaption = QStringLiteral("Preferences");

// The empty check comes first, so an empty box is rejected without asking QFileInfo; a directory
// or a missing path also gives false, so only a path naming an existing file counts.
bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QLabel *wrappedText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Gives the box the object name passed in, in the same way names are set on every other control
// here.
QCheckBox *checkBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// reg, options and externals are kept as references for the dialog's whole life, so they must
// outlive it.
TfrmPrefs::TfrmPrefs(TReg &reg, GlobalOutputOptions &options, TDataExt &externals, QWidget *parent)
    : QDialog(parent), m_reg(reg), m_options(options), m_externals(externals)
{
    setObjectName(QStringLiteral("frmPrefs"));
    setWindowTitle(kCaption);

    // Tab order matters: General is index 0, Browsers 1, Other Applications 2; ButOKClick relies
    // on Browsers being index 1.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageC"));

    // General
    auto *general = new QWidget(m_pages);
    auto *defaults = new QGroupBox(QStringLiteral("Default"), general);
    m_checkWrapped = checkBox(QStringLiteral("CheckWrapped"), QStringLiteral("Use wrapped format by default."), defaults);
    m_checkXhtml = checkBox(QStringLiteral("Checkxhtml"), QStringLiteral("Use xhtml end tags by default."), defaults);
    auto *defaultsLayout = new QVBoxLayout(defaults);
    defaultsLayout->addWidget(m_checkWrapped);
    defaultsLayout->addWidget(m_checkXhtml);
    auto *shell = new QGroupBox(QStringLiteral("Shell"), general);
    m_checkShellHtml = checkBox(QStringLiteral("CheckShellHtml"),
                                QStringLiteral("Add a shell menu item for editing hypertext files with this software."),
                                shell);
    m_checkShellCss = checkBox(QStringLiteral("CheckShellCss"),
                               QStringLiteral("Add a shell menu item for editing style sheet files with this software."),
                               shell);
    m_checkShellJs = checkBox(QStringLiteral("CheckShellJs"),
                              QStringLiteral("Add a shell menu item for editing javascript files with this software."),
                              shell);
    auto *shellLayout = new QVBoxLayout(shell);
    shellLayout->addWidget(m_checkShellHtml);
    shellLayout->addWidget(m_checkShellCss);
    shellLayout->addWidget(m_checkShellJs);
    auto *generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(defaults);
    generalLayout->addWidget(shell);
    generalLayout->addStretch(1);
    m_pages->addTab(general, QStringLiteral("General"));

    // One box with its "..." button.
    auto programRow = [this](QWidget *parent, const QString &editName, const QString &buttonName, bool isBrowser) {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(editName);
        auto *button = new QPushButton(QStringLiteral("..."), parent);
        button->setObjectName(buttonName);
        button->setFixedWidth(28);
        // The lambda keeps the edit pointer; edit is a child of a page of this dialog, so it lives
        // as long as the button does. isBrowser decides whether the comma check applies to what is
        // picked.
        connect(button, &QPushButton::clicked, this, [this, edit, isBrowser] { browseInto(edit, isBrowser); });
        // The row layout has no parent here; it is adopted when the caller passes it to addLayout.
        auto *row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return std::pair{edit, row};
    };

    // Browsers
    auto *browsers = new QWidget(m_pages);
    auto *browsersLayout = new QVBoxLayout(browsers);
    browsersLayout->addWidget(wrappedText(
        QStringLiteral("Use the browse buttons to setup different browsers for preview. These will be added to the "
                       "Preview drop down menu so you can quickly preview for compatibility."),
        browsers));
    // Object names count from 1 while m_browserBoxes counts from 0, so EditB1 is m_browserBoxes[0]
    // and EditB6 is m_browserBoxes[5].
    for (int i = 1; i <= BrowserBoxes; ++i) {
        auto [edit, row] = programRow(browsers, QStringLiteral("EditB%1").arg(i), QStringLiteral("ButB%1").arg(i), true);
        m_browserBoxes.append(edit);
        browsersLayout->addLayout(row);
    }
    browsersLayout->addStretch(1);
    m_pages->addTab(browsers, QStringLiteral("Browsers"));

    // Other Applications
    auto *others = new QWidget(m_pages);
    // Captures others by reference, so each group is parented to the Other Applications page;
    // every group gets its text above the box and its button.
    auto programGroup = [&](const QString &title, const QString &text, const QString &editName,
                            const QString &buttonName) {
        auto *group = new QGroupBox(title, others);
        auto *layout = new QVBoxLayout(group);
        layout->addWidget(wrappedText(text, group));
        auto [edit, row] = programRow(group, editName, buttonName, false);
        layout->addLayout(row);
        return std::pair{group, edit};
    };
    auto [ftpGroup, ftpEdit] = programGroup(
        QStringLiteral("FTP Software"),
        QStringLiteral("Please browse for the executable file of the FTP software you prefer to use. This will be "
                       "added to a drop down toolbar button for easy access."),
        QStringLiteral("EditFTP"), QStringLiteral("ButFTP"));
    auto [imgGroup, imgEdit] = programGroup(
        QStringLiteral("Image Editing Software"),
        QStringLiteral("Please browse for the executable file of the Image Editing software you prefer to use. This "
                       "will be added to a drop down toolbar button for easy access."),
        QStringLiteral("EditImg"), QStringLiteral("ButImg"));
    // The structured bindings are copied into members because the Load and Save steps reach these
    // boxes only through m_editFtp and m_editImg.
    m_editFtp = ftpEdit;
    m_editImg = imgEdit;
    auto *othersLayout = new QVBoxLayout(others);
    othersLayout->addWidget(ftpGroup);
    othersLayout->addWidget(imgGroup);
    othersLayout->addStretch(1);
    m_pages->addTab(others, QStringLiteral("Other Applications"));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButCancel"));
    auto *help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("ButHelp"));
    // An auto-default button becomes the default while it has the focus; turning that off keeps
    // Enter on OK even after Help was clicked.
    help->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TfrmPrefs::ButOKClick);
    // Cancel goes straight to reject, so none of the Save steps runs.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TfrmPrefs::ButHelpClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    // The designed size, or what the texts need in the desktop's font; not
    // resizable.
    setFixedSize(sizeHint().expandedTo(QSize(452, 361)));

    // Runs only after every box and check box exists; the tab is then reset so the dialog always
    // opens on General.
    LoadBrowserBoxes();
    LoadProgramBoxes();
    LoadGeneralOptions();
    m_pages->setCurrentIndex(0);
}

void TfrmPrefs::LoadBrowserBoxes()
{
    // Stored browsers fill the boxes in order: with eight stored only the first six are shown,
    // with two the last four boxes stay empty.
    const QStringList lines = TReg::SplitList(m_reg.ReadBrowsers());
    for (int i = 0; i < BrowserBoxes && i < lines.size(); ++i)
        m_browserBoxes.at(i)->setText(lines.at(i));
}

void TfrmPrefs::LoadProgramBoxes()
{
    // A missing value reads as an empty string, leaving the box blank.
    m_editFtp->setText(m_reg.ReadString(kExternals, QStringLiteral("FTP"), QString()));
    m_editImg->setText(m_reg.ReadString(kExternals, QStringLiteral("Images"), QString()));
}

void TfrmPrefs::LoadGeneralOptions()
{
    m_checkWrapped->setChecked(m_options.GlobalWrapped());
    m_checkXhtml->setChecked(m_options.GlobalXhtmlEnds());
    // The shell check boxes show whether each entry exists in the registry now, not a separately
    // saved choice.
    m_checkShellHtml->setChecked(m_reg.HasHtmlShellVerb());
    m_checkShellCss->setChecked(m_reg.HasCssShellVerb());
    m_checkShellJs->setChecked(m_reg.HasJsShellVerb());
}

void TfrmPrefs::SaveProgramBoxes()
{
    // A box that names no existing file clears its setting.
    const QString ftp = m_editFtp->text();
    const QString img = m_editImg->text();
    // For example "/usr/bin/ftp" is stored as typed when that file exists, while "/usr/bin" (a
    // directory) or a misspelt path writes an empty string.
    m_reg.WriteString(kExternals, QStringLiteral("FTP"), isFile(ftp) ? ftp : QString());
    m_reg.WriteString(kExternals, QStringLiteral("Images"), isFile(img) ? img : QString());
}

void TfrmPrefs::SaveBrowserBoxes()
{
    // Each browser goes on top of the stored list, so adding from the last box
    // to the first leaves the boxes' order at its head; a browser whose box
    // was emptied stays stored behind them.
    for (qsizetype i = m_browserBoxes.size() - 1; i >= 0; --i) {
        const QString path = m_browserBoxes.at(i)->text();
        // Text naming a directory or nothing is skipped, so an emptied box adds nothing.
        if (isFile(path))
            m_reg.AddBrowser(path);
    }
    // Run after all AddBrowser calls, so externals reloads from the finished list.
    m_externals.LoadExternalPrograms();
}

void TfrmPrefs::SaveGeneralOptions()
{
    const bool wrapped = m_checkWrapped->isChecked();
    const bool xhtml = m_checkXhtml->isChecked();
    // Written to the settings first and then pushed into the main window's copy, so both hold the
    // same two values after OK.
    m_reg.WriteBool(kSettings, QStringLiteral("GlobalWrapped"), wrapped);
    m_reg.WriteBool(kSettings, QStringLiteral("XhtmlEnds"), xhtml);
    m_options.SetGlobalOutputOptions(wrapped, xhtml);
    // Each entry is written or removed whether its box changed or not.
    m_reg.SetHtmlShellVerb(m_checkShellHtml->isChecked());
    m_reg.SetCssShellVerb(m_checkShellCss->isChecked());
    m_reg.SetJsShellVerb(m_checkShellJs->isChecked());
}

bool TfrmPrefs::acceptableBrowserPath(const QString &path)
{
    // Only a comma is refused; an empty path passes, so blank boxes never block OK.
    if (!path.contains(QLatin1Char(',')))
        return true;
    DialogService::messageBox(this,
                              QStringLiteral("The path \"%1\" contains a comma.\n\nThe list of browsers cannot hold "
                                             "a path with a comma. Please choose a program whose path has none.")
                                  .arg(path),
                              kCaption, MsgIcon::Warning, BtnOk);
    return false;
}

void TfrmPrefs::ButOKClick()
{
    // Every box is checked before any Save step runs, so a comma in box four leaves all settings
    // exactly as they were; the first bad box is shown on the Browsers tab, focused and selected
    // for retyping.
    for (QLineEdit *box : std::as_const(m_browserBoxes)) {
        if (!acceptableBrowserPath(box->text())) {
            m_pages->setCurrentIndex(1);
            box->setFocus();
            box->selectAll();
            return;
        }
    }
    // The browsers are saved after the program boxes and before the general options; accept runs
    // only once all three have finished.
    SaveProgramBoxes();
    SaveBrowserBoxes();
    SaveGeneralOptions();
    accept();
}

void TfrmPrefs::ButHelpClick()
{
    HelpWindow::showTopic(QStringLiteral("root/apppref.html"), this);
    // Brings the dialog back to the front and makes it active again once the help topic has been
    // shown.
    raise();
    activateWindow();
}

void TfrmPrefs::browseInto(QLineEdit *box, bool isBrowser)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Select Program");
    request.filter = QStringLiteral("Applications (*)|*");
    const QFileInfo current(box->text());
    // A box holding "/opt/app/bin/tool" whose folder exists opens the chooser in "/opt/app/bin";
    // an empty box, or one whose folder is gone, opens it in "/usr/bin". A relative path resolves
    // against the current directory.
    request.initialDir = !box->text().isEmpty() && current.dir().exists() ? current.absolutePath()
                                                                          : QStringLiteral("/usr/bin");
    const FileDialogResult result = DialogService::openFile(this, request);
    // Cancelling or picking nothing leaves the box unchanged.
    if (!result.accepted || result.files.isEmpty())
        return;
    const QString path = result.files.first();
    // A browser path with a comma is refused with the warning and the box keeps its old text; the
    // other boxes take any path.
    if (isBrowser && !acceptableBrowserPath(path))
        return;
    box->setText(path);
}

} // namespace qv
