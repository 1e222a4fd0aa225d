/*
 * Builds and drives the non-modal Find In Files window. The constructor lays out the text,
 * options, place and folder controls, and connects the TFindInFilesRun signals to the results list
 * and to a progress window. OK turns the controls into a request through Request, checks it,
 * records history and settings, clears the old results and starts the run. Rows reach the host as
 * the run hands them over, and searchFinished removes the progress window and reports what was
 * passed over. Cancel, closing the window and reject all stop the run and hide the window.
 */
#include "search/frmfindinfiles.h"

#include "search/engine/searchsettings.h"
#include "platform/dialogservice.h"
#include "platform/frmprogress.h"
#include "search/historycombo.h"
#include "search/searchhost.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv::search {

namespace {

// A search of the project's or the open files shows its progress only when
// it takes this long; a folder search shows it at once.
constexpr int kProgressDelayMilliseconds = 300;
// The unreadable files named in the closing message; the rest are counted.
constexpr int kNamedFiles = 10;

// Sets the object name and returns the same pointer, so a widget can be made, named and stored in
// one expression.
template <class Widget>
Widget *named(Widget *widget, const QString &objectName)
{
    widget->setObjectName(objectName);
    return widget;
}

} // namespace

// Built once on first use; the mask box offers these as its history, with "*.*" last.
const QStringList &TfrmFindInFiles::FileMasks()
{
    static const QStringList masks = {
        QStringLiteral("*.html"), QStringLiteral("*.htm"), QStringLiteral("*.xhtml"), QStringLiteral("*.shtml"),
        QStringLiteral("*.asp"),  QStringLiteral("*.css"), QStringLiteral("*.js"),    QStringLiteral("*.txt"),
        QStringLiteral("*.pl"),   QStringLiteral("*.*"),
    };
    return masks;
}

TfrmFindInFiles::TfrmFindInFiles(SearchHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmFindInFiles"));
    setWindowTitle(QStringLiteral("Find In Files"));
    // Non-modal, so the window that owns it stays usable while a search runs on the worker.
    setModal(false);

    m_editFindText = named(new THistoryComboBox(this), QStringLiteral("EditFindText"));
    auto *textLabel = new QLabel(QStringLiteral("Text to find:"), this);
    textLabel->setBuddy(m_editFindText);
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(textLabel);
    textRow->addWidget(m_editFindText, 1);

    auto *options = new QGroupBox(QStringLiteral("Options"), this);
    m_checkCaseSensitive = named(new QCheckBox(QStringLiteral("Case sensitive"), options),
                                 QStringLiteral("CheckCaseSensitive"));
    m_checkWholeWords = named(new QCheckBox(QStringLiteral("Whole words only"), options),
                              QStringLiteral("CheckWholeWords"));
    m_checkRegularExp = named(new QCheckBox(QStringLiteral("Regular expressions"), options),
                              QStringLiteral("CheckRegularExp"));
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_checkCaseSensitive);
    optionsLayout->addWidget(m_checkWholeWords);
    optionsLayout->addWidget(m_checkRegularExp);
    optionsLayout->addStretch(1);

    auto *where = new QGroupBox(QStringLiteral("Where"), this);
    m_radioProject = named(new QRadioButton(QStringLiteral("Search all files in project"), where),
                           QStringLiteral("RadioProject"));
    m_radioOpen = named(new QRadioButton(QStringLiteral("Search all open files"), where), QStringLiteral("RadioOpen"));
    m_radioDir = named(new QRadioButton(QStringLiteral("Search in directory"), where), QStringLiteral("RadioDir"));
    // Open files is the default place; updateDirectoryOptions, called at the end of the
    // constructor, then disables the folder controls to match.
    m_radioOpen->setChecked(true);
    auto *whereLayout = new QVBoxLayout(where);
    whereLayout->addWidget(m_radioProject);
    whereLayout->addWidget(m_radioOpen);
    whereLayout->addWidget(m_radioDir);
    whereLayout->addStretch(1);
    // Connected to clicked, not toggled, so only a user's choice runs the update; the constructor
    // calls it once itself for the default.
    for (QRadioButton *button : {m_radioProject, m_radioOpen, m_radioDir})
        connect(button, &QRadioButton::clicked, this, &TfrmFindInFiles::updateDirectoryOptions);

    auto *directory = new QGroupBox(QStringLiteral("Directory Options"), this);
    m_editFileMask = named(new THistoryComboBox(directory), QStringLiteral("EditFileMask"));
    m_editFileMask->SetHistory(FileMasks());
    // The mask history is filled but the edit text is cleared, so the box starts empty and a
    // directory search with no mask typed fails the mask check.
    m_editFileMask->setEditText(QString());
    auto *maskLabel = new QLabel(QStringLiteral("File Mask:"), directory);
    maskLabel->setBuddy(m_editFileMask);
    m_butBrowse = named(new QPushButton(QStringLiteral("Browse..."), directory), QStringLiteral("ButBrowse"));
    // Not auto-default, so Enter in the window presses OK, the default button, rather than
    // Browse....
    m_butBrowse->setAutoDefault(false);
    connect(m_butBrowse, &QPushButton::clicked, this, &TfrmFindInFiles::ButBrowseClick);
    m_checkIncludeSub = named(new QCheckBox(QStringLiteral("Include sub-directories"), directory),
                              QStringLiteral("CheckIncludeSub"));
    // The folder a directory search looks in, so a choice made with
    // "Browse..." can be seen; a long path scrolls rather than widening the
    // window.
    m_editFolder = named(new QLineEdit(directory), QStringLiteral("EditFolder"));
    // Read-only: the folder changes only through Browse... and setSearchFolder, which keeps
    // m_searchFolder and the shown text in step.
    m_editFolder->setReadOnly(true);
    auto *folderLabel = new QLabel(QStringLiteral("Folder:"), directory);
    folderLabel->setBuddy(m_editFolder);
    auto *directoryLayout = new QGridLayout(directory);
    // "Browse..." beside the folder it chooses.
    directoryLayout->addWidget(maskLabel, 0, 0);
    directoryLayout->addWidget(m_editFileMask, 0, 1, 1, 2);
    directoryLayout->addWidget(folderLabel, 1, 0);
    directoryLayout->addWidget(m_editFolder, 1, 1);
    directoryLayout->addWidget(m_butBrowse, 1, 2);
    directoryLayout->addWidget(m_checkIncludeSub, 2, 0, 1, 3);
    // Only the folder column grows, so Browse... keeps its width beside it.
    directoryLayout->setColumnStretch(1, 1);

    m_button1 = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Button1"));
    m_button1->setDefault(true);
    connect(m_button1, &QPushButton::clicked, this, &TfrmFindInFiles::Button1Click);
    auto *button2 = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Button2"));
    button2->setAutoDefault(false);
    connect(button2, &QPushButton::clicked, this, &TfrmFindInFiles::Button2Click);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_button1);
    buttons->addWidget(button2);

    auto *groups = new QHBoxLayout;
    groups->addWidget(options);
    groups->addWidget(where);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addLayout(groups);
    layout->addWidget(directory);
    layout->addLayout(buttons);
    // SetFixedSize sizes the window to what the layout asks for and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    updateDirectoryOptions();

    connect(&m_run, &TFindInFilesRun::rowsFound, this, &TfrmFindInFiles::addRows);
    // Progress is passed on only while a progress window exists; none exists before the first OK.
    connect(&m_run, &TFindInFilesRun::progress, this, [this](int filesDone, int fileCount, const QString &file) {
        if (m_progress)
            m_progress->SetProgress(filesDone, fileCount, file);
    });
    connect(&m_run, &TFindInFilesRun::finished, this, &TfrmFindInFiles::searchFinished);
}



TfrmFindInFiles::~TfrmFindInFiles() = default;

// The mask box, Browse... and the sub-directory check box are enabled only for a directory search;
// the read-only folder box is left as it is.
void TfrmFindInFiles::updateDirectoryOptions()
{
    const bool directory = m_radioDir->isChecked();
    m_editFileMask->setEnabled(directory);
    m_butBrowse->setEnabled(directory);
    m_checkIncludeSub->setEnabled(directory);
}

// FormShow reloads history, options and folder only when the window was hidden, so showing it
// again while open keeps what the user typed.
void TfrmFindInFiles::ShowWindow()
{
    if (!isVisible())
        FormShow();
    showWithFocusIn(this, m_editFindText);
}

void TfrmFindInFiles::FormShow()
{
    m_editFindText->SetHistory(m_host.LoadHistory(FindFilesHistory));
    const TSearchSettings &settings = SearchSettings();
    m_checkCaseSensitive->setChecked(settings.CaseSensitive);
    m_checkWholeWords->setChecked(settings.WholeWordsOnly);
    m_checkRegularExp->setChecked(settings.RegularExpr);
    // Each fresh showing resets the folder to the host's default, which drops an earlier Browse...
    // choice.
    setSearchFolder(m_host.DefaultSearchFolder());
}

void TfrmFindInFiles::setSearchFolder(const QString &folder)
{
    m_searchFolder = folder;
    // The box shows native separators, is scrolled to its start and has the full path as its
    // tooltip, while m_searchFolder keeps the path as given for the request.
    m_editFolder->setText(QDir::toNativeSeparators(folder));
    m_editFolder->setToolTip(m_editFolder->text());
    m_editFolder->setCursorPosition(0);
}

void TfrmFindInFiles::SaveHistory()
{
    m_host.SaveHistory(FindFilesHistory, m_editFindText->History());
}

void TfrmFindInFiles::ButBrowseClick()
{
    // An empty result leaves the current folder unchanged.
    const QString folder = m_host.BrowseForFolder(m_searchFolder, QStringLiteral("Select a directory to search"));
    if (!folder.isEmpty())
        setSearchFolder(folder);
}

// Reads only the controls of the chosen place: folder and mask stay empty for the other two. A
// project search with no project open gets an empty file list, which checkFindInFiles lets through
// and which gives a search of zero files.
TFindInFilesRequest TfrmFindInFiles::Request()
{
    TFindInFilesRequest request;
    request.TextToFind = m_editFindText->currentText();
    request.CaseSensitive = m_checkCaseSensitive->isChecked();
    request.WholeWordsOnly = m_checkWholeWords->isChecked();
    request.RegularExpr = m_checkRegularExp->isChecked();
    if (m_radioProject->isChecked()) {
        request.Where = TFindInFilesWhere::ProjectFiles;
        if (m_host.ProjectOpen())
            request.Files = m_host.ProjectSearchFiles();
    } else if (m_radioOpen->isChecked()) {
        request.Where = TFindInFilesWhere::OpenFiles;
        // An untitled document has no file, whatever lies in the current
        // folder under its name.
        for (const QString &name : m_host.OpenDocumentNames())
            if (QFileInfo(name).isAbsolute())
                request.Files << name;
    } else {
        request.Where = TFindInFilesWhere::Directory;
        request.SearchFolder = m_searchFolder;
        request.FileMask = m_editFileMask->currentText();
        request.IncludeSubfolders = m_checkIncludeSub->isChecked();
    }
    return request;
}

void TfrmFindInFiles::Button1Click()
{
    // A second OK while a run goes on is ignored; the button is also disabled for that time.
    if (m_run.IsRunning())
        return;
    const TFindInFilesRequest request = Request();
    // A refused request shows the problem's own text and caption and leaves the window as it was,
    // with no history or settings recorded.
    if (const std::optional<TFindInFilesProblem> problem = checkFindInFiles(request)) {
        DialogService::messageBox(this, problem->Text, problem->Caption, MsgIcon::Error, BtnOk);
        return;
    }
    // History and the shared settings change only once the request has passed its checks; the mask
    // joins its history only for a directory search.
    m_editFindText->AddToHistory();
    if (request.Where == TFindInFilesWhere::Directory)
        m_editFileMask->AddToHistory();
    applyFindInFilesSettings(SearchSettings(), request);
    m_host.ClearSearchResults();
    // Kept for the closing message, since the text box may be edited while the search runs.
    m_searchedText = request.TextToFind;

    const bool directory = request.Where == TFindInFilesWhere::Directory;
    // A new progress window is made for each search, parented to this window and deleted in
    // searchFinished. Its cancel asks the run to stop, and that search then ends through finished
    // like any other.
    m_progress = new TfrmProgress(directory ? QStringLiteral("Directory Search Progress")
                                            : QStringLiteral("File Search Progress"),
                                  this);
    m_progress->setWindowTitle(QStringLiteral("Search Progress"));
    connect(m_progress, &TfrmProgress::cancelRequested, &m_run, &TFindInFilesRun::Stop);
    m_progress->SetDetail(directory ? QStringLiteral("Looking for files...") : QString());
    if (directory) {
        m_progress->show();
    } else {
        // The delayed show uses m_progress as its context, so it is dropped when the progress
        // window is deleted first. It also checks IsRunning, so a search that ends within the
        // delay never shows the window.
        QTimer::singleShot(kProgressDelayMilliseconds, m_progress, [this] {
            if (m_run.IsRunning())
                m_progress->show();
        });
    }
    // OK stays disabled until searchFinished, so the window starts one search at a time.
    m_button1->setEnabled(false);
    m_run.Start(request);
}

void TfrmFindInFiles::addRows(const TSearchResultRows &rows)
{
    m_host.AddSearchResults(rows);
}

void TfrmFindInFiles::searchFinished(const TFindInFilesSummary &summary)
{
    // The progress window goes first, then OK comes back and the history is saved;
    // ShowSearchResults is called only once every delivered row is in.
    delete m_progress;
    m_button1->setEnabled(true);
    SaveHistory();
    m_host.ShowSearchResults();
    // A search the user stopped leaves the window open to search again.
    if (!summary.Stopped)
        hide();
    // The message goes to this window when it stayed open after a stopped search, and to the
    // parent otherwise, so it is not shown over a hidden window.
    const QString passedOver = PassedOverMessage(m_searchedText, summary);
    if (!passedOver.isEmpty())
        DialogService::messageBox(isVisible() ? static_cast<QWidget *>(this) : parentWidget(), passedOver,
                                  QStringLiteral("Find In Files"), MsgIcon::Information, BtnOk);
}

// Builds up to two paragraphs joined by a blank line, one for lines the matcher gave up on and one
// for unreadable files. It is empty when there is nothing to say, and then no message box is
// shown.
QString TfrmFindInFiles::PassedOverMessage(const QString &textToFind, const TFindInFilesSummary &summary)
{
    QStringList parts;
    if (summary.GaveUpLines == 1)
        parts << QStringLiteral("1 line was too costly to search for '%1' and was passed over.").arg(textToFind);
    else if (summary.GaveUpLines > 1)
        parts << QStringLiteral("%1 lines were too costly to search for '%2' and were passed over.")
                     .arg(summary.GaveUpLines)
                     .arg(textToFind);
    const qsizetype unreadable = summary.UnreadableFiles.size();
    if (unreadable > 0) {
        QString text = unreadable == 1 ? QStringLiteral("1 file could not be read and was passed over:")
                                       : QStringLiteral("%1 files could not be read and were passed over:").arg(unreadable);
        // At most kNamedFiles paths are listed: with 13 unreadable files the first 10 are named
        // and "... and 3 more." follows.
        for (qsizetype i = 0; i < std::min<qsizetype>(unreadable, kNamedFiles); ++i)
            text += QLatin1Char('\n') + QDir::toNativeSeparators(summary.UnreadableFiles.at(i));
        if (unreadable > kNamedFiles)
            text += QStringLiteral("\n... and %1 more.").arg(unreadable - kNamedFiles);
        parts << text;
    }
    return parts.join(QStringLiteral("\n\n"));
}

void TfrmFindInFiles::Button2Click()
{
    // Stop does nothing when no search runs. With one running, finished still follows later, and
    // searchFinished runs although the window is already hidden.
    m_run.Stop();
    hide();
}

void TfrmFindInFiles::closeEvent(QCloseEvent *event)
{
    // Closing the window counts as Cancel: the search stops and the window only hides, so the
    // dialog and its run live on.
    Button2Click();
    event->accept();
}

void TfrmFindInFiles::reject()
{
    // Rejection counts as Cancel too; QDialog's own reject is not called, so no rejected result is
    // set.
    Button2Click();
}

} // namespace qv::search
