/*
 * Builds a five-page wizard for a new blank page: welcome, file, doctype, language, and title with
 * base. The file, doctype and language choices come from buttons that open nested dialogs; the
 * file can also be typed. The wizard keeps each choice in its own member rather than reading it
 * back from the display fields. Those members are m_file for the full path, m_docTypeLine and
 * m_metaLine, plus m_fileTyped and m_nameFolder for typed names. options() collects these choices
 * with the title and base fields into a PageWizardOptions, and confirmWrite asks before a typed
 * name overwrites an existing file.
 */
#include "assistants/frmhtmlwiz.h"

#include "assistants/assistantfiles.h"
#include "assistants/dialogparts.h"
#include "assistants/htmlmod.h"
#include "platform/dialogservice.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::assistants {

namespace {

// The closing line shared by every page except the last.
const QString kClickNext = QStringLiteral("Click Next to continue...");

// Every page gets a QVBoxLayout, which addText, endPage and choicePage cast its layout back to.
QWidget *newPage(const QString &objectName)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    new QVBoxLayout(page);
    return page;
}

void addText(QWidget *page, const QString &text)
{
    static_cast<QVBoxLayout *>(page->layout())->addWidget(createExplanation(text, page));
}

// The stretch pushes the closing text to the bottom of the page.
void endPage(QWidget *page, const QString &text)
{
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addStretch(1);
    layout->addWidget(createExplanation(text, page));
}

// A page that shows one choice made with its button.
QWidget *choicePage(const QString &objectName, const QString &text, const QString &fieldName,
                    const QString &buttonName, const QString &caption, QLineEdit *&field, QPushButton *&button)
{
    QWidget *page = newPage(objectName);
    addText(page, text);
    field = createDisplayField(fieldName, page);
    button = new QPushButton(caption, page);
    button->setObjectName(buttonName);
    button->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    static_cast<QVBoxLayout *>(page->layout())->addLayout(row);
    endPage(page, kClickNext);
    return page;
}

} // namespace

TfrmHtmlWiz::TfrmHtmlWiz(const AssistantContext &context)
    : AssistantDialog(context, QStringLiteral("Basic Page Wizard"), QString())
{
    setObjectName(QStringLiteral("frmHtmlWiz"));
    setMinimumSize(540, 360);

    QWidget *welcome = newPage(QStringLiteral("TabWelcome"));
    addText(welcome, QStringLiteral("This Wizard will help you create and save a blank html document. You will be "
                                    "able to set the document type, language and title of the document during the "
                                    "process."));
    endPage(welcome, kClickNext);

    QPushButton *browse, *docButton, *langButton;
    QWidget *file = choicePage(QStringLiteral("TabFile"),
                               QStringLiteral("Use the Browse button to select a directory for the new page and to "
                                              "name the new file."),
                               QStringLiteral("EditFileName"), QStringLiteral("ButBrowse"), QStringLiteral("Browse..."),
                               m_fileName, browse);
    QWidget *doc = choicePage(QStringLiteral("TabDoc"),
                              QStringLiteral("Use the Doctype button to select the document type definition for this "
                                             "page. Click Next to use the default."),
                              QStringLiteral("EditDoc"), QStringLiteral("ButDoc"), QStringLiteral("Doctype"), m_doc,
                              docButton);
    QWidget *lang = choicePage(QStringLiteral("TabLang"),
                               QStringLiteral("Use the Language button to select language character set for this "
                                              "page. Click Next to use the default."),
                               QStringLiteral("EditMeta"), QStringLiteral("ButLang"), QStringLiteral("Language"),
                               m_meta, langButton);

    QWidget *title = newPage(QStringLiteral("TabTitle"));
    addText(title, QStringLiteral("Type in a Title for this page."));
    m_title = new QLineEdit(title);
    m_title->setObjectName(QStringLiteral("EditTitle"));
    m_checkBase = new QCheckBox(QStringLiteral("Include a base tag in this page."), title);
    m_checkBase->setObjectName(QStringLiteral("CheckBase"));
    m_base = new QLineEdit(title);
    m_base->setObjectName(QStringLiteral("EditBase"));
    auto *titleLayout = static_cast<QVBoxLayout *>(title->layout());
    titleLayout->addWidget(m_title);
    titleLayout->addWidget(m_checkBase);
    titleLayout->addWidget(m_base);
    endPage(title, QStringLiteral("Click Finish to create the document. You may also use the Back button to make "
                                  "changes."));

    // The pages are added in the order they are shown.
    for (QWidget *page : {welcome, file, doc, lang, title})
        addPage(page);

    // The file's field takes a typed name too: a path, or a name in the
    // folder Browse would open (the folder of the file browsed last).
    m_fileName->setReadOnly(false);
    connect(m_fileName, &QLineEdit::textEdited, this, &TfrmHtmlWiz::EditFileNameChange);
    connect(browse, &QPushButton::clicked, this, &TfrmHtmlWiz::ButBrowseClick);
    connect(docButton, &QPushButton::clicked, this, &TfrmHtmlWiz::ButDocClick);
    connect(langButton, &QPushButton::clicked, this, &TfrmHtmlWiz::ButLangClick);
    connect(m_checkBase, &QCheckBox::clicked, this, &TfrmHtmlWiz::CheckBaseClick);

    // Starts with no file chosen; only the base address is filled in.
    PageWizardOptions start;
    // The base address of no file yet: the project's, else "file:///".
    start.Base = context.files ? context.files->BaseUrl(QString()) : QString();
    setOptions(start);
    // The fields show a choice only once one was made.
    m_doc->clear();
    m_meta->clear();
}

namespace {

// A choice shown from its start, as long lines are.
void showChoice(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

} // namespace

void TfrmHtmlWiz::setOptions(const PageWizardOptions &options)
{
    // m_file keeps the full path while the field shows only the file name. The path's folder
    // becomes the folder for typed names; an empty path means no such folder.
    m_file = options.FileName;
    // A path set here was not typed, so confirmWrite will not ask about it.
    m_fileTyped = false;
    m_nameFolder = options.FileName.isEmpty() ? QString() : QFileInfo(options.FileName).absolutePath();
    showChoice(m_fileName, QFileInfo(options.FileName).fileName());
    m_docTypeLine = options.DocTypeLine;
    showChoice(m_doc, options.DocTypeLine);
    m_metaLine = options.MetaLine;
    showChoice(m_meta, options.MetaLine);
    m_title->setText(options.Title);
    m_checkBase->setChecked(options.IncludeBase);
    m_base->setText(options.Base);
    // Brings the base field's enabled state in line with the checkbox just set.
    CheckBaseClick();
}

PageWizardOptions TfrmHtmlWiz::options() const
{
    PageWizardOptions options;
    // The file, doctype and meta lines come from the stored choices, not from the text of the
    // display fields.
    options.FileName = m_file;
    options.DocTypeLine = m_docTypeLine;
    options.MetaLine = m_metaLine;
    options.Title = m_title->text();
    options.IncludeBase = m_checkBase->isChecked();
    options.Base = m_base->text();
    return options;
}

// Nested dialogs opened from the wizard are owned by the wizard instead of by the wizard's own
// owner.
AssistantContext TfrmHtmlWiz::ownContext()
{
    AssistantContext own = context();
    own.owner = this;
    return own;
}

void TfrmHtmlWiz::ButBrowseClick()
{
    // Nothing changes when there are no file services or the save dialog is cancelled.
    const QString chosen = context().files ? context().files->PromptSaveFile(FileDialogKind::Html) : QString();
    if (chosen.isEmpty())
        return;
    m_file = chosen;
    m_fileTyped = false;
    m_nameFolder = QFileInfo(chosen).absolutePath();
    showChoice(m_fileName, QFileInfo(chosen).fileName());
    // The base address follows the new file, replacing what was typed in the base field.
    m_base->setText(context().files->BaseUrl(chosen));
}

void TfrmHtmlWiz::EditFileNameChange(const QString &text)
{
    // A typed name is resolved against the home folder, then against the last browsed folder. For
    // "~/web/a" the result is the home folder plus "/web/a.html". For "notes" with the last
    // browsed folder "/srv/site", it is "/srv/site/notes.html".
    QString path = text.trimmed();
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    if (!path.isEmpty() && QFileInfo(path).isRelative()) {
        QString folder = m_nameFolder;
        // Without a browsed folder, the HTML save folder is used; if that is empty too, the home
        // folder.
        if (folder.isEmpty() && context().files)
            folder = context().files->SaveFolder(FileDialogKind::Html);
        path = QDir(folder.isEmpty() ? QDir::homePath() : folder).absoluteFilePath(path);
    }
    // As the save dialog does: a name without an extension is an HTML page.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".html");
    // cleanPath collapses "." and ".." parts. An empty text clears the file and marks it as not
    // typed, so confirmWrite does not ask.
    m_file = path.isEmpty() ? QString() : QDir::cleanPath(path);
    m_fileTyped = !m_file.isEmpty();
    if (context().files && !m_file.isEmpty())
        m_base->setText(context().files->BaseUrl(m_file));
}

bool TfrmHtmlWiz::confirmWrite()
{
    // The save dialog asked before a chosen name; a typed one is asked here.
    if (!m_fileTyped || !QFileInfo(m_file).isFile())
        return true;
    const int answer = DialogService::messageBox(
        this,
        QStringLiteral("There is already a file named ") + QFileInfo(m_file).fileName()
            + QStringLiteral(" in that directory, Overwrite?"),
        QStringLiteral("Overwrite File?"), MsgIcon::Question, BtnYes | BtnNo);
    // Only Yes allows the write; No or closing the box refuses it.
    return answer == BtnYes;
}

void TfrmHtmlWiz::ButDocClick()
{
    // An empty line means the doctype dialog gave nothing, and the previous choice stays.
    const QString line = GetDocTypeTag(ownContext());
    if (line.isEmpty())
        return;
    m_docTypeLine = line;
    showChoice(m_doc, line);
}

void TfrmHtmlWiz::ButLangClick()
{
    // An empty line means the language dialog gave nothing, and the previous meta line stays.
    const QString line = GetMetaTag(ownContext(), true);
    if (line.isEmpty())
        return;
    m_metaLine = line;
    showChoice(m_meta, line);
}

void TfrmHtmlWiz::CheckBaseClick()
{
    // The base address can be edited only while a base tag is to be included.
    m_base->setEnabled(m_checkBase->isChecked());
}

} // namespace qv::assistants
