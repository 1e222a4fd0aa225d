#pragma once
// What the file services and the project code may ask of the main window.
// The window implements it through a small adapter; tests pass a fake.
#include <QString>

class QWidget;

namespace qv::projects {

class ProjectHost
{
public:
    virtual ~ProjectHost() = default;

    // The window that owns the questions and dialogs of the file services.
    virtual QWidget *dialogParent() = 0;
    // Folder of the current document with its trailing "/"; empty for an
    // untitled document or when none is open.
    virtual QString CurrentDocumentFolder() = 0;
    // Opens the file in a tab (or selects the tab that shows it); false when
    // the file does not exist.
    virtual bool OpenDocument(const QString &fileName) = 0;
    // Closes the first tab showing path, asking about unsaved changes.
    virtual void CloseDocumentByName(const QString &path) = 0;
    // Index of the selected tab; -1 without documents.
    virtual int ActiveDocumentIndex() = 0;
    // Full paths of the open documents, last tab first, each followed by ",".
    virtual QString OpenDocumentList() = 0;
    // Opens the listed files that exist, from the last entry to the first,
    // then selects the tab at index.
    virtual void OpenDocumentsFromList(const QString &list, int index) = 0;
    // The project state changed: the commands' enabling follows it.
    virtual void UpdateActionStates() = 0;
    // "Quorvane" or "Quorvane - <project file name>".
    virtual void SetCaption(const QString &caption) = 0;
    // The page wizard command, offered right after a project is created.
    virtual void RunPageWizard() = 0;
    // The two program-wide output options, the defaults of a new project.
    virtual bool GlobalXhtmlEnds() = 0;
    virtual bool GlobalWrapped() = 0;
};

} // namespace qv::projects
