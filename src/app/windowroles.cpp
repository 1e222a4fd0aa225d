/*
 * Implements each role adapter by forwarding to the TfrmMain it was built with. Most calls go to
 * the window's document tabs, project state goes to its file services, and history goes to its
 * settings. When there is no current document or editor, the query methods return a neutral value
 * (empty text, zero, null or UTF-8) instead of failing. The two BusyWork adapters wrap guarded
 * pointers, so a destroyed Tidy module or search run reads as idle and a waiting action runs at
 * once.
 */
#include "app/windowroles.h"

#include "app/commanddispatch.h"
#include "app/documenttabs.h"
#include "app/filemod.h"
#include "app/frmmain.h"
#include "app/insertionrules.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "projects/tfilemgr.h"
#include "search/findinfilesrun.h"
#include "settings/treg.h"
#include "tidy/datatidy.h"

#include <QAction>

namespace qv {

// Every role gets the same window. The order matches the member declarations, which is the order
// C++ builds them in, and the two work objects start with null pointers.
WindowRoles::WindowRoles(TfrmMain &window)
    : m_project(window), m_tidy(window), m_assistant(window), m_search(window), m_results(window),
      m_externalPrograms(window), m_printing(window), m_outputOptions(window)
{
}

// Each call replaces the module that the single TidyWork watches and returns that same object, so
// every holder of the reference sees the latest module.
BusyWork &WindowRoles::tidyWork(tidy::TDataTidy *dataTidy)
{
    m_tidyWork.module = dataTidy;
    return m_tidyWork;
}

BusyWork &WindowRoles::searchWork(search::TFindInFilesRun *run)
{
    // Same pattern as tidyWork: one SearchWork, pointed at the run passed last.
    m_searchWork.run = run;
    return m_searchWork;
}

// --- projects

QWidget *WindowRoles::ProjectRole::dialogParent() { return &m_w; }
QString WindowRoles::ProjectRole::CurrentDocumentFolder() { return m_w.documents().CurrentDocumentFolder(); }
bool WindowRoles::ProjectRole::OpenDocument(const QString &fileName) { return m_w.documents().OpenDocument(fileName); }
void WindowRoles::ProjectRole::CloseDocumentByName(const QString &path) { m_w.documents().CloseDocumentByName(path); }
int WindowRoles::ProjectRole::ActiveDocumentIndex() { return m_w.documents().ActiveDocumentIndex(); }
QString WindowRoles::ProjectRole::OpenDocumentList() { return m_w.documents().OpenDocumentList(); }
void WindowRoles::ProjectRole::OpenDocumentsFromList(const QString &list, int index)
{
    m_w.documents().OpenDocumentsFromList(list, index);
}
void WindowRoles::ProjectRole::UpdateActionStates() { m_w.UpdateActionStates(); }
void WindowRoles::ProjectRole::SetCaption(const QString &caption) { m_w.setWindowTitle(caption); }
// Until the command is bound this does nothing, so callers get no wizard and no error.
void WindowRoles::ProjectRole::RunPageWizard()
{
    // The page wizard command, once it is built.
    if (m_w.commands().isBound(QStringLiteral("ActionNewHtmlWiz")))
        m_w.action(QStringLiteral("ActionNewHtmlWiz"))->trigger();
}
// Read straight from the window's fields, which OutputOptionsRole writes; unlike AssistantRole, no
// project setting is consulted here.
bool WindowRoles::ProjectRole::GlobalXhtmlEnds() { return m_w.m_xhtmlEnds; }
bool WindowRoles::ProjectRole::GlobalWrapped() { return m_w.m_globalWrapped; }

// --- Tidy

QWidget *WindowRoles::TidyRole::dialogParent() { return &m_w; }
QString WindowRoles::TidyRole::CurrentDocumentName() { return m_w.documents().CurrentDocumentName(); }
QString WindowRoles::TidyRole::CurrentDocumentText()
{
    const TFileMod *module = m_w.documents().CurrentDocument();
    return module ? module->Src()->text() : QString();
}
TextEncoding WindowRoles::TidyRole::CurrentDocumentEncoding()
{
    const TFileMod *module = m_w.documents().CurrentDocument();
    // With no current document, Tidy gets empty text and UTF-8 as the encoding.
    return module ? module->Src()->encoding() : TextEncoding::Utf8;
}
// Tidy shows results pane 1; the search role shows pane 0 through the same call.
void WindowRoles::TidyRole::ShowTidyResults() { m_w.ShowResults(1); }
bool WindowRoles::TidyRole::OpenDocument(const QString &fileName)
{
    // Tidy opens documents through OpenRewrittenDocument, not the OpenDocument the other roles
    // use.
    return m_w.documents().OpenRewrittenDocument(fileName);
}
void WindowRoles::TidyRole::UpdateActionStates() { m_w.UpdateActionStates(); }

QString WindowRoles::TidyWork::name() const { return QStringLiteral("HTML Tidy"); }
bool WindowRoles::TidyWork::isRunning() const { return module && module->IsRunning(); }
void WindowRoles::TidyWork::stop()
{
    if (module)
        module->StopRun();
}
// With the module gone, the action runs at once inside this call; otherwise it is handed to the
// module's WhenIdle with context.
void WindowRoles::TidyWork::whenDone(QObject *context, std::function<void()> action)
{
    if (module)
        module->WhenIdle(context, std::move(action));
    else
        action();
}

// --- assistants

QWidget *WindowRoles::AssistantRole::dialogParent() { return &m_w; }
int WindowRoles::AssistantRole::IndentColumn()
{
    // Caret column plus one block indent: a caret at column 4 with a block indent of 2 gives 6.
    // With no editor it is the template editor's block indent alone.
    if (TEasyEdit *editor = m_w.documents().CurrentEditor())
        return editor->caretColumn() + editor->blockIndent();
    return m_w.m_easyMdi->blockIndent();
}
QString WindowRoles::AssistantRole::IndentString()
{
    TEasyEdit *editor = m_w.documents().CurrentEditor();
    // One space per caret column, so column 3 gives three spaces; empty when no editor is current.
    return editor ? QString(editor->caretColumn(), QLatin1Char(' ')) : QString();
}
int WindowRoles::AssistantRole::BlockIndentSize() { return m_w.m_easyMdi->blockIndent(); }
bool WindowRoles::AssistantRole::UseWrappedOutput()
{
    // An open project's wrapping flag takes precedence over the window's global one; UseXhtmlEnds
    // below follows the same rule.
    return m_w.m_files.ProjectOpen() ? m_w.m_files.ProjectWrapping() : m_w.m_globalWrapped;
}
bool WindowRoles::AssistantRole::UseXhtmlEnds()
{
    return m_w.m_files.ProjectOpen() ? m_w.m_files.ProjectXhtml() : m_w.m_xhtmlEnds;
}
void WindowRoles::AssistantRole::InsertAtSelection(const QString &text)
{
    if (TEasyEdit *editor = m_w.documents().CurrentEditor()) {
        // Nothing is inserted when no editor is current; insertAtSelection works through the
        // EditorInsertionTarget wrapper around the editor.
        EditorInsertionTarget target(*editor);
        insertAtSelection(target, text);
    }
}
QString WindowRoles::AssistantRole::SelectedText()
{
    const TEasyEdit *editor = m_w.documents().CurrentEditor();
    return editor ? editor->selectedText() : QString();
}
QString WindowRoles::AssistantRole::TagAtCaret()
{
    TFileMod *module = m_w.documents().CurrentDocument();
    TEasyEdit *editor = module ? module->DocEditor() : nullptr;
    // With a selection already made, or with no editor, no tag is looked up at all.
    if (!editor || editor->hasSelection())
        return QString();
    const QString tag = module->TagAtCaret();
    // The caret goes to the tag's start, so that the rebuilt tag's later
    // attribute lines indent from the tag's own column.
    if (!tag.isEmpty())
        editor->setSelection(editor->selectionStart() + editor->selectionLength(), -editor->selectionLength());
    return tag;
}
bool WindowRoles::AssistantRole::OpenDocument(const QString &fileName) { return m_w.documents().OpenDocument(fileName); }

// --- search

QWidget *WindowRoles::SearchRole::dialogParent() { return &m_w; }
TEasyEditSource *WindowRoles::SearchRole::CurrentSource()
{
    TFileMod *module = m_w.documents().CurrentDocument();
    return module ? module->Src() : nullptr;
}
int WindowRoles::SearchRole::SelectionStart()
{
    const TEasyEdit *editor = m_w.documents().CurrentEditor();
    // Both selection queries return 0 when no editor is current.
    return editor ? editor->selectionStart() : 0;
}
int WindowRoles::SearchRole::SelectionLength()
{
    const TEasyEdit *editor = m_w.documents().CurrentEditor();
    return editor ? editor->selectionLength() : 0;
}
void WindowRoles::SearchRole::Select(int start, int length)
{
    if (TEasyEdit *editor = m_w.documents().CurrentEditor()) {
        // Selecting first and scrolling second keeps the new selection in view before focus goes
        // back.
        editor->setSelection(start, length);
        editor->ensureCursorVisible();
        // The search window that asked may just have hidden: the keys go
        // back to the editor (Search Again).
        m_w.activateWindow();
        editor->setFocus();
    }
}
QStringList WindowRoles::SearchRole::OpenDocumentNames()
{
    QStringList names;
    // Names come in tab order, index 0 first.
    for (int i = 0; i < m_w.documents().DocumentCount(); ++i)
        names << m_w.documents().documentName(i);
    return names;
}
bool WindowRoles::SearchRole::ProjectOpen() { return m_w.m_files.ProjectOpen(); }
QStringList WindowRoles::SearchRole::ProjectSearchFiles() { return m_w.m_files.ProjectSearchFiles(); }
QString WindowRoles::SearchRole::BrowseForFolder(const QString &startFolder, const QString &title)
{
    // Returns the browsed folder only when BrowseForFolder reports success, otherwise an empty
    // string.
    return m_w.m_files.BrowseForFolder(startFolder, title) ? m_w.m_files.BrowsedFolder() : QString();
}
QString WindowRoles::SearchRole::DefaultSearchFolder()
{
    // Searches default to the open project's root, otherwise to the projects folder.
    return m_w.m_files.ProjectOpen() ? m_w.m_files.RootDir() : m_w.m_files.ProjectsDir();
}
QStringList WindowRoles::SearchRole::LoadHistory(const QString &name) { return m_w.m_settings.ReadHistory(name); }
void WindowRoles::SearchRole::SaveHistory(const QString &name, const QStringList &entries)
{
    m_w.m_settings.WriteHistory(name, entries);
}
// Clearing reuses the results pane's action handler rather than a separate clear call.
void WindowRoles::SearchRole::ClearSearchResults() { m_w.PResults()->ActionClearResultsExecute(); }
void WindowRoles::SearchRole::AddSearchResults(const search::TSearchResultRows &rows)
{
    m_w.PResults()->AddSearchResults(rows);
}
void WindowRoles::SearchRole::ShowSearchResults() { m_w.ShowResults(0); }

QString WindowRoles::SearchWork::name() const { return QStringLiteral("Find In Files"); }
bool WindowRoles::SearchWork::isRunning() const { return run && run->IsRunning(); }
void WindowRoles::SearchWork::stop()
{
    if (run)
        run->Stop();
}
// As in TidyWork, a destroyed run counts as idle, and the action then runs at once.
void WindowRoles::SearchWork::whenDone(QObject *context, std::function<void()> action)
{
    if (run)
        run->WhenIdle(context, std::move(action));
    else
        action();
}

// --- results pane

bool WindowRoles::ResultsRole::OpenDocument(const QString &fileName) { return m_w.documents().OpenDocument(fileName); }
QString WindowRoles::ResultsRole::CurrentDocumentName() { return m_w.documents().CurrentDocumentName(); }
bool WindowRoles::ResultsRole::SelectInCurrentEditor(int line, int column, int length)
{
    DocumentTabs &documents = m_w.documents();
    // Only the active document is used; the result is false when there is none.
    const int index = documents.ActiveDocumentIndex();
    TFileMod *module = documents.DocumentAt(index);
    if (!module)
        return false;
    const auto select = [module, line, column, length] {
        // positionOf yields no value when the line and column are not in the text; nothing is then
        // selected and the result is false.
        const std::optional<int> position = module->Src()->positionOf(line, column);
        if (!position)
            return false;
        TEasyEdit *editor = module->DocEditor();
        editor->setSelection(*position, length);
        editor->ensureCursorVisible();
        editor->setFocus();
        return true;
    };
    // A large page still coming in has no lines yet: the place is selected
    // once it has.
    if (documents.isLoading(index)) {
        // While the document loads, true comes back before the position has been checked, so a
        // place that later proves missing is not reported as false to this caller.
        documents.whenLoaded(index, select);
        return true;
    }
    return select();
}

// --- external programs

QString WindowRoles::ExternalProgramsRole::WritePreviewCopy() { return m_w.WritePreviewCopy(); }
void WindowRoles::ExternalProgramsRole::ScheduleTempDelete(const QString &path) { m_w.ScheduleTempDelete(path); }
QString WindowRoles::ExternalProgramsRole::CurrentDocumentFolder() { return m_w.documents().CurrentDocumentFolder(); }
QWidget *WindowRoles::ExternalProgramsRole::dialogParent() { return &m_w; }

// --- printing

TEasyEdit *WindowRoles::PrintingRole::CurrentEditor() { return m_w.documents().CurrentEditor(); }
QString WindowRoles::PrintingRole::CurrentDocumentName() { return m_w.documents().CurrentDocumentName(); }
QWidget *WindowRoles::PrintingRole::dialogParent() { return &m_w; }

// --- the program-wide output options

bool WindowRoles::OutputOptionsRole::GlobalWrapped() { return m_w.m_globalWrapped; }
bool WindowRoles::OutputOptionsRole::GlobalXhtmlEnds() { return m_w.m_xhtmlEnds; }
void WindowRoles::OutputOptionsRole::SetGlobalOutputOptions(bool wrapped, bool xhtmlEnds)
{
    // Both flags are written together; ProjectRole and AssistantRole read them on their next call.
    m_w.m_globalWrapped = wrapped;
    m_w.m_xhtmlEnds = xhtmlEnds;
}

} // namespace qv
