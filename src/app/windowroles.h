/*
 * Declares WindowRoles, which owns one adapter per subsystem interface and one busy-work adapter
 * each for Tidy and find-in-files. Each role adapter keeps only a reference to TfrmMain, so they
 * all read live window state and must not outlive the window. The accessors hand out references to
 * these members, valid as long as the WindowRoles object lives. tidyWork and searchWork point the
 * busy-work adapters at a new target by storing a guarded pointer, and they return the same object
 * each time.
 */
#pragma once
// The window's side of the roles the subsystems declare: one small adapter
// per role, each answering from the window's parts (the document tabs, the
// results pane, the file services' project state). TfrmMain owns one
// WindowRoles and hands each subsystem the role it asks for.
#include "app/busygate.h"
#include "app/resultspanes.h"
#include "assistants/assistanthost.h"
#include "print/printabledocumenthost.h"
#include "projects/projecthost.h"
#include "search/searchhost.h"
#include "settings/externalprogramshost.h"
#include "settings/globaloutputoptions.h"
#include "tidy/tidyhost.h"

#include <QPointer>

namespace qv {

class TfrmMain;
namespace search {
class TFindInFilesRun;
}
namespace tidy {
class TDataTidy;
}

// Build it only with a window that outlives it, since every adapter stores a reference taken in
// the constructor.
class WindowRoles
{
public:
    explicit WindowRoles(TfrmMain &window);

    // These return references to members, not new objects, so every call for a role yields the
    // same adapter.
    projects::ProjectHost &project() { return m_project; }
    tidy::TidyHost &tidy() { return m_tidy; }
    assistants::AssistantHost &assistant() { return m_assistant; }
    search::SearchHost &search() { return m_search; }
    ResultsPaneHost &results() { return m_results; }
    ExternalProgramsHost &externalPrograms() { return m_externalPrograms; }
    PrintableDocumentHost &printing() { return m_printing; }
    GlobalOutputOptions &outputOptions() { return m_outputOptions; }

    // The Tidy module's runs as work the busy gate waits for.
    BusyWork &tidyWork(tidy::TDataTidy *dataTidy);
    // The find-in-files search as work the busy gate waits for.
    BusyWork &searchWork(search::TFindInFilesRun *run);

private:
    // Forwards document-list operations to the window's document tabs; the global XHTML and
    // wrapping flags are read without regard to any open project.
    class ProjectRole : public projects::ProjectHost
    {
    public:
        explicit ProjectRole(TfrmMain &w) : m_w(w) {}
        QWidget *dialogParent() override;
        QString CurrentDocumentFolder() override;
        bool OpenDocument(const QString &fileName) override;
        void CloseDocumentByName(const QString &path) override;
        int ActiveDocumentIndex() override;
        QString OpenDocumentList() override;
        void OpenDocumentsFromList(const QString &list, int index) override;
        void UpdateActionStates() override;
        void SetCaption(const QString &caption) override;
        void RunPageWizard() override;
        bool GlobalXhtmlEnds() override;
        bool GlobalWrapped() override;

    private:
        TfrmMain &m_w;
    };

    // Answers about the current document only; with none, the text is empty and the encoding is
    // UTF-8.
    class TidyRole : public tidy::TidyHost
    {
    public:
        explicit TidyRole(TfrmMain &w) : m_w(w) {}
        QWidget *dialogParent() override;
        QString CurrentDocumentName() override;
        QString CurrentDocumentText() override;
        TextEncoding CurrentDocumentEncoding() override;
        void ShowTidyResults() override;
        bool OpenDocument(const QString &fileName) override;
        void UpdateActionStates() override;

    private:
        TfrmMain &m_w;
    };

    // Indentation comes from the current editor's caret; output style comes from the open project
    // when there is one, otherwise from the window's globals.
    class AssistantRole : public assistants::AssistantHost
    {
    public:
        explicit AssistantRole(TfrmMain &w) : m_w(w) {}
        QWidget *dialogParent() override;
        int IndentColumn() override;
        QString IndentString() override;
        int BlockIndentSize() override;
        bool UseWrappedOutput() override;
        bool UseXhtmlEnds() override;
        void InsertAtSelection(const QString &text) override;
        QString SelectedText() override;
        QString TagAtCaret() override;
        bool OpenDocument(const QString &fileName) override;

    private:
        TfrmMain &m_w;
    };

    // Selection calls act on the current editor; folders, project files and history come from the
    // window's file services and settings.
    class SearchRole : public search::SearchHost
    {
    public:
        explicit SearchRole(TfrmMain &w) : m_w(w) {}
        QWidget *dialogParent() override;
        TEasyEditSource *CurrentSource() override;
        int SelectionStart() override;
        int SelectionLength() override;
        void Select(int start, int length) override;
        QStringList OpenDocumentNames() override;
        bool ProjectOpen() override;
        QStringList ProjectSearchFiles() override;
        QString BrowseForFolder(const QString &startFolder, const QString &title) override;
        QString DefaultSearchFolder() override;
        QStringList LoadHistory(const QString &name) override;
        void SaveHistory(const QString &name, const QStringList &entries) override;
        void ClearSearchResults() override;
        void AddSearchResults(const search::TSearchResultRows &rows) override;
        void ShowSearchResults() override;

    private:
        TfrmMain &m_w;
    };

    // SelectInCurrentEditor may finish later, when the active document is still loading.
    class ResultsRole : public ResultsPaneHost
    {
    public:
        explicit ResultsRole(TfrmMain &w) : m_w(w) {}
        bool OpenDocument(const QString &fileName) override;
        QString CurrentDocumentName() override;
        bool SelectInCurrentEditor(int line, int column, int length) override;

    private:
        TfrmMain &m_w;
    };

    // Plain forwarding to the window and its document tabs.
    class ExternalProgramsRole : public ExternalProgramsHost
    {
    public:
        explicit ExternalProgramsRole(TfrmMain &w) : m_w(w) {}
        QString WritePreviewCopy() override;
        void ScheduleTempDelete(const QString &path) override;
        QString CurrentDocumentFolder() override;
        QWidget *dialogParent() override;

    private:
        TfrmMain &m_w;
    };

    // CurrentEditor is passed through unchecked; the other roles treat the result of the same call
    // as possibly null.
    class PrintingRole : public PrintableDocumentHost
    {
    public:
        explicit PrintingRole(TfrmMain &w) : m_w(w) {}
        TEasyEdit *CurrentEditor() override;
        QString CurrentDocumentName() override;
        QWidget *dialogParent() override;

    private:
        TfrmMain &m_w;
    };

    // Writes the window's two global flags, which ProjectRole and AssistantRole read.
    class OutputOptionsRole : public GlobalOutputOptions
    {
    public:
        explicit OutputOptionsRole(TfrmMain &w) : m_w(w) {}
        bool GlobalWrapped() override;
        bool GlobalXhtmlEnds() override;
        void SetGlobalOutputOptions(bool wrapped, bool xhtmlEnds) override;

    private:
        TfrmMain &m_w;
    };

    // Reports on and controls a Tidy module's run; each method checks the guarded pointer first,
    // so a destroyed module reads as not running.
    class TidyWork : public BusyWork
    {
    public:
        // Set by WindowRoles::tidyWork; QPointer turns null when the module is destroyed.
        QPointer<tidy::TDataTidy> module;
        QString name() const override;
        bool isRunning() const override;
        void stop() override;
        void whenDone(QObject *context, std::function<void()> action) override;
    };

    // The same guarded pattern for a find-in-files run.
    class SearchWork : public BusyWork
    {
    public:
        // Set by WindowRoles::searchWork; null until then, or after the run is destroyed.
        QPointer<search::TFindInFilesRun> run;
        QString name() const override;
        bool isRunning() const override;
        void stop() override;
        void whenDone(QObject *context, std::function<void()> action) override;
    };

    // Declaration order sets construction order, and the constructor's initializer list follows it
    // for the eight roles.
    ProjectRole m_project;
    TidyRole m_tidy;
    AssistantRole m_assistant;
    SearchRole m_search;
    ResultsRole m_results;
    ExternalProgramsRole m_externalPrograms;
    PrintingRole m_printing;
    OutputOptionsRole m_outputOptions;
    // These start with null pointers: until tidyWork or searchWork is called, they report idle and
    // whenDone runs its action at once.
    TidyWork m_tidyWork;
    SearchWork m_searchWork;
};

} // namespace qv
