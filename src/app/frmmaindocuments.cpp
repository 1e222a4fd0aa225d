// The document tabs: new, open, select, close, save, and the edit commands on
// the current document.
#include "app/filemod.h"
#include "app/fileservicesbridge.h"
#include "app/frmmain.h"
#include "app/resultspanes.h"
#include "editor/documentfile.h"
#include "editor/easyedit.h"
#include "editor/easyeditsource.h"
#include "highlight/easyeditorparser.h"
#include "tidy/datatidy.h"
#include "platform/dialogservice.h"
#include "settings/treg.h"

#include <QAction>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>

namespace qv {

namespace {
// The first new document takes this name as it stands; later ones get a number after it, as
// "Untitled (1)", "Untitled (2)" (see NewBlankDocument).
const QString UntitledName = QStringLiteral("Untitled");

// A prefix test on the whole stored name, so "Untitled" and "Untitled (2)" both count. Such a
// document is sent to a save dialog instead of being written under that name.
bool isUntitled(const QString &name)
{
    return name.startsWith(UntitledName);
}
} // namespace

int TfrmMain::DocumentCount() const
{
    return m_tabMdi->count();
}

TFileMod *TfrmMain::DocumentAt(int index) const
{
    // An index out of range, including the -1 of a tab bar with no tabs, gives null. The callers
    // below rely on this instead of checking the index themselves.
    return index >= 0 && index < m_documents.size() ? m_documents.at(index).data() : nullptr;
}

QString TfrmMain::documentName(int index) const
{
    const TFileMod *module = DocumentAt(index);
    return module ? module->Src()->fileName() : QString();
}

TEasyEdit *TfrmMain::EditorAt(int index) const
{
    const TFileMod *module = DocumentAt(index);
    return module ? module->DocEditor() : nullptr;
}

TFileMod *TfrmMain::CurrentDocument() const
{
    return DocumentAt(m_tabMdi->currentIndex());
}

TEasyEdit *TfrmMain::CurrentEditor() const
{
    return EditorAt(m_tabMdi->currentIndex());
}

int TfrmMain::ActiveDocumentIndex()
{
    // -1 when nothing is open, so callers need not know what the tab bar reports when it is empty.
    return DocumentCount() == 0 ? -1 : m_tabMdi->currentIndex();
}

highlight::TEasyEditorParser *TfrmMain::masterParser(DocumentKind kind) const
{
    // Script and Css each have their own parser. Html breaks out to the final return, which also
    // serves any kind the switch does not list.
    switch (kind) {
    case DocumentKind::Script:
        return m_p2.get();
    case DocumentKind::Css:
        return m_p3.get();
    case DocumentKind::Html:
        break;
    }
    return m_p1.get();
}

DocumentKind TfrmMain::DocumentKindOf(const QString &fileName)
{
    return documentKindOf(fileName);
}

void TfrmMain::addDocumentTab(TFileMod *module, const QString &caption)
{
    TEasyEdit *editor = module->DocEditor();
    m_pEdit->addWidget(editor);
    m_commands->attachPopEdit(editor);
    // The tab follows the document's name, also after a save under a new one.
    connect(module->Src(), &TEasyEditSource::fileNameChanged, this, [this, module] {
        const int index = m_documents.indexOf(module);
        if (index >= 0)
            setTabCaption(index, module->Src()->fileName());
    });
    m_documents.append(module);
    // Signals are blocked so adding the tab emits no currentChanged. Each caller picks the current
    // tab and runs its own refresh afterwards.
    const QSignalBlocker blocker(m_tabMdi);
    // The tab is added blank, then given its text through setTabCaption, which keeps only the file
    // name and escapes any "&".
    setTabCaption(m_tabMdi->addTab(QString()), caption);
}

void TfrmMain::setTabCaption(int index, const QString &fileName)
{
    // A tab bar takes "&" as the mark of an access key, which would hide it.
    m_tabMdi->setTabText(index, literalMenuText(QFileInfo(fileName).fileName()));
}

void TfrmMain::showDocumentEditor(TFileMod *module)
{
    // The document area stays hidden while no document is open, so it has to be shown again here.
    m_pMdi->show();
    m_pEdit->setCurrentWidget(module->DocEditor());
    module->DocEditor()->setFocus();
}

void TfrmMain::NewBlankDocument()
{
    auto *module = new TFileMod(m_easyMdi, masterParser(DocumentKind::Html), this, this);
    QString name = UntitledName;
    // The candidate goes through the same escaping as the tab texts, and the comparison ignores
    // case. With tabs "Untitled" and "Untitled (1)", the loop tries n=1, then settles on "Untitled
    // (2)".
    auto taken = [this](const QString &candidate) {
        for (int i = 0; i < m_tabMdi->count(); ++i)
            if (m_tabMdi->tabText(i).compare(literalMenuText(candidate), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (int n = 1; taken(name); ++n)
        name = QStringLiteral("Untitled (%1)").arg(n);
    addDocumentTab(module, name);
    // The source is named after addDocumentTab has run. A fileNameChanged raised by this call
    // therefore already finds the module in the list.
    module->Src()->setFileName(name);
    {
        const QSignalBlocker blocker(m_tabMdi);
        m_tabMdi->setCurrentIndex(m_tabMdi->count() - 1);
    }
    showDocumentEditor(module);
    RefreshDocumentState();
}

bool TfrmMain::ActivateOpenDocument(const QString &path)
{
    for (int i = 0; i < DocumentCount(); ++i) {
        if (documentName(i) == path) {
            {
                const QSignalBlocker blocker(m_tabMdi);
                m_tabMdi->setCurrentIndex(i);
            }
            // Run by hand, since the blocker kept the tab bar's change signal from reaching it.
            TabMdiChange();
            return true;
        }
    }
    return false;
}

bool TfrmMain::OpenDocument(const QString &path)
{
    // A document that is already open is only brought to the front, and this counts as success.
    if (ActivateOpenDocument(path))
        return true;
    // A path that is not an existing file fails quietly; only read errors are reported.
    if (!QFileInfo(path).isFile())
        return false;
    const DocumentKind kind = DocumentKindOf(path);
    auto *module = new TFileMod(m_easyMdi, masterParser(kind), this, this);
    // Read before the tab exists, so a file that cannot be read leaves the
    // tab list as it was.
    QString error;
    if (!loadDocument(*module->Src(), path, &error)) {
        delete module;
        // While an error list is set, each message is added to it instead of showing one dialog
        // per file.
        if (m_openErrors)
            m_openErrors->append(error);
        else
            showOpenError(error);
        return false;
    }
    filebridge::markProjectModified();
    addDocumentTab(module, QFileInfo(path).fileName());
    {
        const QSignalBlocker blocker(m_tabMdi);
        m_tabMdi->setCurrentIndex(m_tabMdi->count() - 1);
    }
    Reg()->AddRecentFile(path);
    // An opened document shares the master parser of its kind, so a change of
    // the master's styles shows in every document of that kind.
    highlight::TEasyEditorParser *master = masterParser(kind);
    // The master's styles are brought up to date before the editor takes the parser, which every
    // document of this kind shares.
    highlight::UpdateParserStyles(master->Styles(), highlight::cmDefault);
    module->DocEditor()->setParser(master);
    showDocumentEditor(module);
    RefreshDocumentState();
    // This comes after AddRecentFile, so the rebuilt list already holds this path.
    RefreshRecentFiles();
    module->DocEditor()->setFocus();
    return true;
}

void TfrmMain::showOpenError(const QString &error)
{
    DialogService::messageBox(this, error, QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
}

void TfrmMain::TabMdiChange()
{
    TFileMod *module = CurrentDocument();
    if (!module) {
        m_pMdi->hide();
        return;
    }
    // Back from a preview to the text: the results pane comes back when it
    // was meant to be shown.
    showDocumentEditor(module);
    if (m_pResults->Tag() == 1)
        m_pResults->show();
    RefreshDocumentState();
    filebridge::markProjectModified();
}

void TfrmMain::EasyMdiExit(TEasyEdit *)
{
    // Only the current document's editor is ever shown in the edit panel, so
    // an editor losing the focus needs no hiding.
}

// Any editor's change refreshes the commands and status panels of the current document; which
// editor sent it does not matter.
void TfrmMain::EasyMdiSourceChanged(TEasyEdit *)
{
    UpdateActionStates();
}

void TfrmMain::EasyMdiSelectionChanged(TEasyEdit *)
{
    UpdateActionStates();
}

void TfrmMain::removeDocumentTab(int index)
{
    // The module is fetched while the index is still valid. The list entry is removed together
    // with the tab, so tab i and document i stay the same document.
    TFileMod *module = DocumentAt(index);
    {
        const QSignalBlocker blocker(m_tabMdi);
        m_tabMdi->removeTab(index);
    }
    m_documents.removeAt(index);
    if (module) {
        m_pEdit->removeWidget(module->DocEditor());
        // removeWidget leaves the editor a child of the stack, so it is hidden until deleteLater
        // removes it.
        module->DocEditor()->hide();
        // The editor may be inside one of its own event handlers.
        module->deleteLater();
    }
}

void TfrmMain::SelectTabAfterClose(int index)
{
    // If there are 3 documents left after closing index 2, index 1 is selected. After closing
    // index 0 with 1 left, index 0 is selected. After closing index 0 with none left, 0 >= 1 fails
    // and nothing is selected.
    if (DocumentCount() >= std::max(index, 1)) {
        {
            const QSignalBlocker blocker(m_tabMdi);
            m_tabMdi->setCurrentIndex(index == 0 ? 0 : index - 1);
        }
        TabMdiChange();
    }
    UpdateActionStates();
}

bool TfrmMain::CloseDocument(int index)
{
    TFileMod *module = DocumentAt(index);
    // An index with no document counts as closed, so it never stops a close of all documents.
    if (!module)
        return true;
    if (module->Src()->modified()) {
        {
            const QSignalBlocker blocker(m_tabMdi);
            // The modified document is made current, so the user sees which file the question is
            // about.
            m_tabMdi->setCurrentIndex(index);
        }
        TabMdiChange();
        const QString name = QFileInfo(module->Src()->fileName()).fileName();
        const int answer = DialogService::messageBox(
            this, QStringLiteral("The file ") + name + QStringLiteral(" has been modified, save this file?"),
            QStringLiteral("Save File?"), MsgIcon::Question, BtnYes | BtnNo | BtnCancel);
        if (answer == BtnCancel)
            return false;
        // If the answer is Yes but the save fails or is cancelled, the document stays open, just
        // as on Cancel. If the answer is No, the changes are dropped.
        if (answer == BtnYes && !SaveCurrentDocument())
            return false;
    }
    removeDocumentTab(index);
    SelectTabAfterClose(index);
    if (DocumentCount() == 0) {
        m_pMdi->hide();
        ClearStatusPanels();
    }
    return true;
}

bool TfrmMain::writeDocument(TFileMod *module, const QString &path)
{
    // saveDocument gives the source the new name only once the file is written.
    return saveDocument(*module->Src(), path, this) == SaveOutcome::Saved;
}

QString TfrmMain::promptSaveName(FileDialogKind kind)
{
    return filebridge::promptSaveFile(this, kind);
}

bool TfrmMain::SaveCurrentDocument()
{
    TFileMod *module = CurrentDocument();
    if (!module)
        return false;
    QString path = module->Src()->fileName();
    if (isUntitled(path)) {
        // The dialog's filter follows the kind of the current name. An empty path means the dialog
        // was cancelled.
        path = promptSaveName(SaveFilterIndex());
        if (path.isEmpty())
            return false;
    }
    if (!writeDocument(module, path))
        return false;
    RefreshDocumentState();
    return true;
}

bool TfrmMain::CloseAllDocuments()
{
    // The waiting Tidy run works on a document: the callers (new or open
    // project) are told no, as on a cancel, and can be run again afterwards.
    if (m_dataTidy && m_dataTidy->IsRunning())
        return false;
    // The editor settings are saved before anything can refuse, so they are stored even when the
    // close stops partway.
    SaveEditorSettings(m_easyMdi);
    if (filebridge::projectOpen() && !filebridge::queryCloseProject())
        return false;
    // Going from the last tab down, a close never shifts the indices still to visit. The first
    // refusal stops the loop, and the lower tabs stay open.
    for (int i = DocumentCount() - 1; i >= 0; --i)
        if (!CloseDocument(i))
            return false;
    return true;
}

QString TfrmMain::OpenDocumentList()
{
    QString list;
    // Written from the last tab to the first, each name followed by a comma. Tabs a, b give
    // "b,a,".
    for (int i = DocumentCount() - 1; i >= 0; --i)
        list += documentName(i) + QLatin1Char(',');
    return list;
}

void TfrmMain::OpenDocumentsFromList(const QString &list, int index)
{
    m_reopenList = TReg::SplitList(list);
    // The list is read backwards, so "b,a," opens a and then b, as the tabs were. Empty entries
    // and files no longer on disk are skipped.
    for (int i = m_reopenList.size() - 1; i >= 0; --i) {
        const QString &entry = m_reopenList.at(i);
        if (!entry.isEmpty() && QFileInfo(entry).isFile())
            OpenDocument(entry);
    }
    // The old current tab is restored only if that index still exists.
    if (index >= 0 && index < DocumentCount()) {
        {
            const QSignalBlocker blocker(m_tabMdi);
            m_tabMdi->setCurrentIndex(index);
        }
        TabMdiChange();
    }
}

void TfrmMain::CloseDocumentByName(const QString &path)
{
    // A true answer means the call was handed over as a lambda that repeats it, so nothing is
    // closed now.
    if (deferWhileTidyRuns([this, path] { CloseDocumentByName(path); }))
        return;
    // Only the first document with exactly this name is closed.
    for (int i = 0; i < DocumentCount(); ++i) {
        if (documentName(i) == path) {
            CloseDocument(i);
            return;
        }
    }
}

void TfrmMain::ActionNewFileExecute()
{
    NewBlankDocument();
}

void TfrmMain::ActionOpenHtmlExecute()
{
    const QString path = filebridge::openHtmlFile(this);
    if (!path.isEmpty())
        OpenDocument(path);
}

void TfrmMain::ActionCloseExecute()
{
    if (DocumentCount() == 0 || deferWhileTidyRuns([this] { ActionCloseExecute(); }))
        return;
    CloseDocument(m_tabMdi->currentIndex());
    if (DocumentCount() > 0)
        UpdateActionStates();
}

void TfrmMain::ActionCloseAllExecute()
{
    if (!deferWhileTidyRuns([this] { ActionCloseAllExecute(); }))
        CloseAllDocuments();
}

void TfrmMain::ActionSaveExecute()
{
    SaveCurrentDocument();
}

void TfrmMain::ActionSaveAsExecute()
{
    TFileMod *module = CurrentDocument();
    if (!module)
        return;
    // Save As always asks for a name, even for a titled document. The tab and status are refreshed
    // only when the file was written.
    const QString path = promptSaveName(SaveFilterIndex());
    if (!path.isEmpty() && writeDocument(module, path))
        RefreshDocumentState();
}

void TfrmMain::ActionSaveAllExecute()
{
    if (filebridge::projectOpen())
        filebridge::saveProject();
    for (int i = 0; i < DocumentCount(); ++i) {
        TFileMod *module = DocumentAt(i);
        QString path = module->Src()->fileName();
        // Cancelling this dialog skips only this document; the others are still saved.
        if (isUntitled(path)) {
            // Untitled documents get the window's own text-file dialog.
            FileDialogRequest request;
            // Pairs of description and pattern, separated by "|".
            request.filter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
            request.defaultExt = QStringLiteral("txt");
            request.overwritePrompt = true;
            const FileDialogResult chosen = DialogService::saveFile(this, request);
            if (!chosen.accepted || chosen.files.isEmpty())
                continue;
            path = chosen.files.first();
        }
        writeDocument(module, path);
    }
    RefreshDocumentState();
}

namespace {
// The edit commands work on the current editor, which then has the focus.
template <typename Edit>
void onCurrentEditor(const TfrmMain *window, Edit edit)
{
    // With no document open, the command does nothing and the focus stays where it is.
    if (TEasyEdit *editor = window->CurrentEditor()) {
        edit(editor);
        editor->setFocus();
    }
}
} // namespace

void TfrmMain::ActionCutExecute() { onCurrentEditor(this, [](TEasyEdit *e) { e->cut(); }); }
void TfrmMain::ActionCopyExecute() { onCurrentEditor(this, [](TEasyEdit *e) { e->copy(); }); }
void TfrmMain::ActionPasteExecute() { onCurrentEditor(this, [](TEasyEdit *e) { e->paste(); }); }
void TfrmMain::ActionUndoExecute() { onCurrentEditor(this, [](TEasyEdit *e) { e->undo(); }); }
void TfrmMain::ActionRedoExecute() { onCurrentEditor(this, [](TEasyEdit *e) { e->redo(); }); }
// Replacing the selection with an empty string removes the selected text.
void TfrmMain::ActionDeleteExecute() { onCurrentEditor(this, [](TEasyEdit *e) { e->replaceSelection(QString()); }); }
void TfrmMain::ActionSelectAllExecute() { onCurrentEditor(this, [](TEasyEdit *e) { e->selectAll(); }); }

} // namespace qv
