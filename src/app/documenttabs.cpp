#include "app/documenttabs.h"

#include "app/busygate.h"
#include "app/commandtable.h"
#include "app/commanddispatch.h"
#include "app/filemod.h"
#include "app/outsidechanges.h"
#include "app/pageload.h"
#include "text/documentfile.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "highlight/easyeditorparser.h"
#include "platform/dialogservice.h"
#include "platform/filestamp.h"
#include "platform/frmprogress.h"
#include "platform/safefile.h"
#include "projects/filedialogs.h"
#include "projects/projecticons.h"
#include "projects/tfilemgr.h"
#include "settings/editorprofile.h"
#include "settings/treg.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>

namespace qv {

DocumentTabs::DocumentTabs(const Widgets &widgets, const EditorProfile &profile, TFileMgr &files, TReg &settings,
                           BusyGate &gate, TEasyEditEvents *events, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_widgets(widgets), m_profile(profile), m_files(files), m_settings(settings), m_gate(gate),
      m_events(events), m_dialogParent(dialogParent)
{
    connect(m_widgets.tabs, &QTabBar::currentChanged, this, [this] { TabMdiChange(); });
}

DocumentTabs::~DocumentTabs()
{
    // The documents' editors lex with the master parsers: they go first.
    for (const QPointer<TFileMod> &module : std::as_const(m_documents))
        delete module.data();
}

int DocumentTabs::DocumentCount() const
{
    return m_widgets.tabs->count();
}

TFileMod *DocumentTabs::DocumentAt(int index) const
{
    return index >= 0 && index < m_documents.size() ? m_documents.at(index).data() : nullptr;
}

TEasyEdit *DocumentTabs::EditorAt(int index) const
{
    const TFileMod *module = DocumentAt(index);
    return module ? module->DocEditor() : nullptr;
}

QString DocumentTabs::documentName(int index) const
{
    const TFileMod *module = DocumentAt(index);
    return module ? module->Src()->fileName() : QString();
}

TFileMod *DocumentTabs::CurrentDocument() const
{
    return DocumentAt(m_widgets.tabs->currentIndex());
}

TEasyEdit *DocumentTabs::CurrentEditor() const
{
    return EditorAt(m_widgets.tabs->currentIndex());
}

QString DocumentTabs::CurrentDocumentName() const
{
    return documentName(m_widgets.tabs->currentIndex());
}

QString DocumentTabs::CurrentDocumentFolder() const
{
    const TFileMod *module = CurrentDocument();
    if (!module || module->Src()->isUntitled())
        return QString();
    return QFileInfo(module->Src()->fileName()).absolutePath() + QLatin1Char('/');
}

int DocumentTabs::ActiveDocumentIndex() const
{
    return DocumentCount() == 0 ? -1 : m_widgets.tabs->currentIndex();
}

TFileMod *DocumentTabs::createDocument(DocumentKind kind)
{
    return new TFileMod(m_widgets.templateEditor, m_profile.masterParser(kind), m_events, this);
}

void DocumentTabs::addDocumentTab(TFileMod *module, const QString &caption)
{
    TEasyEdit *editor = module->DocEditor();
    m_widgets.editPanel->addWidget(editor);
    if (m_widgets.popEdit)
        attachContextMenu(editor, m_widgets.popEdit);
    // The tab follows the document's name, also after a save under a new one.
    connect(module->Src(), &TEasyEditSource::fileNameChanged, this, [this, module] {
        const int index = m_documents.indexOf(module);
        if (index >= 0)
            setTabCaption(index, module->Src()->fileName());
    });
    // A modified document shows the save picture on its tab; the caption
    // stays the file name.
    connect(module->Src(), &TEasyEditSource::modifiedChanged, this, [this, module](bool modified) {
        const int index = m_documents.indexOf(module);
        if (index >= 0)
            m_widgets.tabs->setTabIcon(index, modified ? projects::Images16().at(projects::ImgSave) : QIcon());
    });
    m_documents.append(module);
    const QSignalBlocker blocker(m_widgets.tabs);
    setTabCaption(m_widgets.tabs->addTab(QString()), caption);
}

void DocumentTabs::setTabCaption(int index, const QString &fileName)
{
    // A tab bar takes "&" as the mark of an access key, which would hide it.
    m_widgets.tabs->setTabText(index, literalMenuText(QFileInfo(fileName).fileName()));
}

void DocumentTabs::showDocumentEditor(TFileMod *module)
{
    m_widgets.area->show();
    m_widgets.editPanel->setCurrentWidget(module->DocEditor());
    module->DocEditor()->setFocus();
}

void DocumentTabs::selectQuietly(int index)
{
    const QSignalBlocker blocker(m_widgets.tabs);
    m_widgets.tabs->setCurrentIndex(index);
}

void DocumentTabs::refreshCurrent()
{
    // The tab's caption follows the document's name by itself.
    emit currentDocumentChanged();
}

void DocumentTabs::NewBlankDocument()
{
    TFileMod *module = createDocument(DocumentKind::Html);
    QStringList names;
    for (int i = 0; i < DocumentCount(); ++i)
        names << QFileInfo(documentName(i)).fileName();
    const QString name = TEasyEditSource::untitledName(names);
    module->Src()->setFileName(name);
    addDocumentTab(module, name);
    selectQuietly(DocumentCount() - 1);
    showDocumentEditor(module);
    refreshCurrent();
}

bool DocumentTabs::ActivateOpenDocument(const QString &path)
{
    for (int i = 0; i < DocumentCount(); ++i) {
        if (documentName(i) == path) {
            selectTab(i);
            return true;
        }
    }
    return false;
}

bool DocumentTabs::OpenDocument(const QString &path)
{
    if (ActivateOpenDocument(path))
        return true;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    return info.size() < BackgroundLoadBytes ? openWhole(path) : openInBackground(path);
}

bool DocumentTabs::openWhole(const QString &path)
{
    const DocumentKind kind = documentKindOf(path);
    TFileMod *module = createDocument(kind);
    // Read before the tab exists, so a file that cannot be read leaves the
    // tab list as it was.
    QString error;
    FileStamp stamp;
    if (!loadDocument(*module->Src(), path, &error, MaxDocumentBytes, &stamp)) {
        delete module;
        if (m_openErrors)
            m_openErrors->append(error);
        else
            DialogService::messageBox(m_dialogParent, error, QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
        return false;
    }
    module->setDiskStamp(stamp);
    m_files.MarkProjectModified();
    addDocumentTab(module, path);
    selectQuietly(DocumentCount() - 1);
    finishOpening(module, path, kind);
    return true;
}

void DocumentTabs::finishOpening(TFileMod *module, const QString &path, DocumentKind kind)
{
    m_settings.AddRecentFile(path);
    // An opened document shares the master parser of its kind, so a change of
    // the master's styles shows in every document of that kind.
    highlight::TEasyEditorParser *master = m_profile.masterParser(kind);
    highlight::UpdateParserStyles(master->Styles(), highlight::cmDefault);
    module->DocEditor()->setParser(master);
    if (module == CurrentDocument())
        showDocumentEditor(module);
    offerKeptCopy(module);
    refreshCurrent();
    emit recentFileAdded();
    if (module == CurrentDocument())
        module->DocEditor()->setFocus();
}

bool DocumentTabs::openInBackground(const QString &path)
{
    const QFileInfo info(path);
    TFileMod *module = createDocument(documentKindOf(path));
    // Until its text is all there the page is nobody's to edit: an empty
    // text that takes no edit, from the keys or from a command, under the
    // page's name.
    module->Src()->setFileName(path);
    module->Src()->setReadOnly(true);
    module->DocEditor()->setReadOnly(true);
    m_files.MarkProjectModified();
    addDocumentTab(module, path);
    selectQuietly(DocumentCount() - 1);
    showDocumentEditor(module);
    refreshCurrent();

    // The load goes with its module, whoever closes it.
    auto *load = new PageLoad(path, MaxDocumentBytes, module);
    // Nothing else takes input meanwhile, as for any long work of the window.
    auto *progress = new TfrmProgress(QStringLiteral("Opening ") + info.fileName(), m_dialogParent);
    progress->setObjectName(QStringLiteral("frmOpenProgress"));
    progress->setWindowTitle(QStringLiteral("Opening File"));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->SetDetail(path);
    connect(load, &QObject::destroyed, progress, &QObject::deleteLater);
    connect(progress, &TfrmProgress::cancelRequested, load, &PageLoad::cancel);
    connect(load, &PageLoad::progressed, progress, [progress](int permille) {
        progress->ProgressBar()->setRange(0, 1000);
        progress->ProgressBar()->setValue(permille);
    });
    connect(load, &PageLoad::finished, this, [this, module, load, window = QPointer<TfrmProgress>(progress)] {
        delete window;
        finishLoading(module, load);
    });
    progress->show();
    load->start();
    return true;
}

PageLoad *DocumentTabs::loadOf(const TFileMod *module)
{
    return module ? module->findChild<PageLoad *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool DocumentTabs::isLoading(int index) const
{
    return loadOf(DocumentAt(index)) != nullptr;
}

void DocumentTabs::whenLoaded(int index, std::function<void()> action)
{
    TFileMod *module = DocumentAt(index);
    PageLoad *load = loadOf(module);
    if (!load) {
        if (module)
            action();
        return;
    }
    // Connected after the load's own end, so this runs once the text is in;
    // a page that did not come in has left the list by then.
    connect(load, &PageLoad::finished, module, [this, module, action = std::move(action)] {
        if (m_documents.contains(module) && !loadOf(module))
            action();
    });
}

void DocumentTabs::finishLoading(TFileMod *module, PageLoad *load)
{
    std::unique_ptr<DecodedDocument> text = load->takeText();
    const QString path = load->path();
    const QString error = load->error();
    const bool cancelled = load->cancelled();
    const FileStamp stamp = load->stamp();
    // The load is over; it is deleted once this signal of its own has
    // returned.
    load->setParent(nullptr);
    load->deleteLater();
    if (!text) {
        // Nothing of a page that did not come in whole stays behind.
        CloseDocument(m_documents.indexOf(module));
        if (!cancelled)
            DialogService::messageBox(m_dialogParent, error, QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
        return;
    }
    adoptDocument(*module->Src(), path, *text);
    text.reset();
    module->Src()->setReadOnly(false);
    module->DocEditor()->setReadOnly(false);
    module->setDiskStamp(stamp);
    finishOpening(module, path, documentKindOf(path));
}

bool DocumentTabs::OpenRewrittenDocument(const QString &path)
{
    for (int i = 0; i < DocumentCount(); ++i) {
        TFileMod *module = DocumentAt(i);
        if (documentName(i) == path && module->diskTracked() && !module->Src()->modified()
            && FileStamp::of(path) != module->diskStamp())
            reloadDocument(module);
    }
    return OpenDocument(path);
}

void DocumentTabs::offerKeptCopy(TFileMod *module)
{
    const QString path = module->Src()->fileName();
    QStringList ignored;
    std::optional<KeptCopy> kept = findKeptCopy(path, &ignored);
    if (!kept) {
        if (!ignored.isEmpty())
            reportIgnoredKeptCopies(m_dialogParent, path, ignored);
        return;
    }
    if (!askRestoreKeptCopy(m_dialogParent, path, kept->path, kept->time, ignored))
        return;
    // The kept text under the page's own name, waiting to be saved over the
    // broken file; the copy goes once that save is complete. Its bytes are
    // the ones whose owner was checked, not whatever the name holds now.
    module->Src()->loadEncoded(std::move(kept->bytes));
    module->Src()->setFileName(path);
    module->Src()->setModified(true);
}

void DocumentTabs::selectTab(int index)
{
    selectQuietly(index);
    TabMdiChange();
}

void DocumentTabs::TabMdiChange()
{
    TFileMod *module = CurrentDocument();
    if (!module) {
        m_widgets.area->hide();
        return;
    }
    showDocumentEditor(module);
    emit textViewShown();
    // The status shows the page before a question about its file, and again
    // after the answer changed it.
    refreshCurrent();
    if (checkOnDisk(module))
        refreshCurrent();
    m_files.MarkProjectModified();
}

void DocumentTabs::checkCurrentOnDisk()
{
    TFileMod *module = CurrentDocument();
    if (module && checkOnDisk(module))
        refreshCurrent();
}

bool DocumentTabs::checkOnDisk(TFileMod *module)
{
    TEasyEditSource *source = module->Src();
    if (m_checkingDisk || !module->diskTracked() || source->isUntitled())
        return false;
    const QString path = source->fileName();
    const FileStamp now = FileStamp::of(path);
    const FileStamp known = module->diskStamp();
    if (now == known)
        return false;
    m_checkingDisk = true;
    const QPointer<TFileMod> alive(module);
    if (!now.exists) {
        reportRemovedFile(m_dialogParent, path, known);
        if (alive) {
            source->setModified(true);
            module->setDiskStamp(now);
        }
    } else if (askReloadChangedFile(m_dialogParent, path, known, now, source->modified())) {
        if (alive)
            reloadDocument(module);
    } else if (alive) {
        // The user keeps this text: it no longer matches the file, and the
        // change just shown is not asked about again.
        source->setModified(true);
        module->setDiskStamp(now);
    }
    m_checkingDisk = false;
    return true;
}

bool DocumentTabs::reloadDocument(TFileMod *module)
{
    TEasyEditSource *source = module->Src();
    const QString path = source->fileName();
    TEasyEdit *editor = module->DocEditor();
    const int line = editor->caretLine();
    QString error;
    FileStamp stamp;
    if (!loadDocument(*source, path, &error, MaxDocumentBytes, &stamp)) {
        // The editor's text stays, unsaved: nothing is lost.
        source->setModified(true);
        DialogService::messageBox(m_dialogParent, error, QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
        return false;
    }
    module->setDiskStamp(stamp);
    source->setModified(false);
    editor->setCaretLineColumn(std::min(line, std::max(source->lineCount() - 1, 0)), 0);
    editor->ensureCursorVisible();
    return true;
}

void DocumentTabs::removeDocumentTab(int index)
{
    TFileMod *module = DocumentAt(index);
    {
        const QSignalBlocker blocker(m_widgets.tabs);
        m_widgets.tabs->removeTab(index);
    }
    m_documents.removeAt(index);
    if (module) {
        m_widgets.editPanel->removeWidget(module->DocEditor());
        module->DocEditor()->hide();
        // The editor may be inside one of its own event handlers.
        module->deleteLater();
    }
}

void DocumentTabs::SelectTabAfterClose(int index)
{
    if (DocumentCount() >= std::max(index, 1))
        selectTab(index == 0 ? 0 : index - 1);
    emit documentsChanged();
}

bool DocumentTabs::CloseDocument(int index)
{
    TFileMod *module = DocumentAt(index);
    if (!module)
        return true;
    if (module->Src()->modified())
        selectTab(index);
    // Selecting the tab may have reloaded the page from its file.
    if (module->Src()->modified()) {
        const QString name = QFileInfo(module->Src()->fileName()).fileName();
        const int answer = DialogService::messageBox(
            m_dialogParent, QStringLiteral("The file ") + name + QStringLiteral(" has been modified, save this file?"),
            QStringLiteral("Save File?"), MsgIcon::Question, BtnYes | BtnNo | BtnCancel);
        if (answer == BtnCancel)
            return false;
        if (answer == BtnYes && !SaveCurrentDocument())
            return false;
    }
    removeDocumentTab(index);
    SelectTabAfterClose(index);
    if (DocumentCount() == 0) {
        m_widgets.area->hide();
        emit allDocumentsClosed();
    }
    return true;
}

bool DocumentTabs::CloseCurrentDocument()
{
    if (DocumentCount() == 0)
        return true;
    const bool closed = CloseDocument(m_widgets.tabs->currentIndex());
    if (DocumentCount() > 0)
        emit documentsChanged();
    return closed;
}

bool DocumentTabs::CloseAllDocuments()
{
    // The waiting work reads a document: the callers (new or open project,
    // the close of the window) are told no, as on a cancel.
    if (m_gate.busy())
        return false;
    emit closingAll();
    if (m_files.ProjectOpen() && !m_files.QueryCloseProject())
        return false;
    for (int i = DocumentCount() - 1; i >= 0; --i)
        if (!CloseDocument(i))
            return false;
    return true;
}

void DocumentTabs::CloseDocumentByName(const QString &path)
{
    m_gate.whenIdle(this, [this, path] {
        for (int i = 0; i < DocumentCount(); ++i) {
            if (documentName(i) == path) {
                CloseDocument(i);
                return;
            }
        }
    });
}

bool DocumentTabs::writeDocument(TFileMod *module, const QString &path)
{
    // A page still coming in has no text to write: its file stays as it is.
    if (loadOf(module))
        return false;
    // Checked before writing and again at the last moment of the write: the
    // activation check may have missed a change (a replace by rename, a
    // change while a dialog was open), another program may write while this
    // save runs, and nothing it wrote is lost without an answer.
    SaveCheck check;
    const bool guarded = module->diskTracked() && path == module->Src()->fileName();
    if (guarded) {
        check.expected = module->diskStamp();
        check.writeOverChange = [this, path, known = module->diskStamp()](const FileStamp &found) {
            return confirmWriteOverChangedFile(m_dialogParent, path, known, found);
        };
    }
    // saveDocument gives the source the new name only once the file is written.
    FileStamp written;
    DialogQuestions questions(m_dialogParent);
    if (saveDocument(*module->Src(), path, questions, &written, guarded ? &check : nullptr) != SaveOutcome::Saved)
        return false;
    module->setDiskStamp(written);
    return true;
}

bool DocumentTabs::SaveCurrentDocument()
{
    TFileMod *module = CurrentDocument();
    if (!module)
        return false;
    QString path = module->Src()->fileName();
    if (module->Src()->isUntitled()) {
        path = m_files.PromptSaveFile(saveKindOf(path));
        if (path.isEmpty())
            return false;
    }
    if (!writeDocument(module, path))
        return false;
    refreshCurrent();
    return true;
}

void DocumentTabs::SaveCurrentDocumentAs()
{
    TFileMod *module = CurrentDocument();
    if (!module)
        return;
    const QString path = m_files.PromptSaveFile(saveKindOf(module->Src()->fileName()));
    if (!path.isEmpty() && writeDocument(module, path))
        refreshCurrent();
}

void DocumentTabs::SaveAllDocuments()
{
    if (m_files.ProjectOpen())
        m_files.SaveProject();
    for (int i = 0; i < DocumentCount(); ++i) {
        TFileMod *module = DocumentAt(i);
        QString path = module->Src()->fileName();
        if (module->Src()->isUntitled()) {
            // Untitled documents get the window's own text-file dialog.
            FileDialogRequest request;
            request.filter = projects::filters::TextFiles;
            request.defaultExt = QStringLiteral("txt");
            request.overwritePrompt = true;
            request.initialDir = m_files.PageFolder();
            const FileDialogResult chosen = DialogService::saveFile(m_dialogParent, request);
            if (!chosen.accepted || chosen.files.isEmpty())
                continue;
            path = chosen.files.first();
        }
        writeDocument(module, path);
    }
    refreshCurrent();
}

QString DocumentTabs::OpenDocumentList() const
{
    QString list;
    for (int i = DocumentCount() - 1; i >= 0; --i)
        list += documentName(i) + QLatin1Char(',');
    return list;
}

void DocumentTabs::OpenDocumentsFromList(const QString &list, int index)
{
    const QStringList entries = TReg::SplitList(list);
    for (int i = entries.size() - 1; i >= 0; --i) {
        const QString &entry = entries.at(i);
        if (!entry.isEmpty() && QFileInfo(entry).isFile())
            OpenDocument(entry);
    }
    if (index >= 0 && index < DocumentCount())
        selectTab(index);
}

} // namespace qv
