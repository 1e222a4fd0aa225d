#pragma once
// What the file services, the assistants, the Tidy module and the search
// windows may ask of the main window. The main window implements it; tests
// pass a fake. Caret columns and lines count from 0.
#include "platform/sharedtypes.h"
#include "platform/textcodec.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace qv {

class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;

    // The window that owns dialogs opened on the main window's behalf.
    virtual QWidget *dialogParent() = 0;

    virtual QString DataFolder() = 0;
    // Folder of the current document with its trailing separator; empty for an
    // untitled document or when none is open.
    virtual QString CurrentDocumentFolder() = 0;
    // Full name of the current document; empty when none is open.
    virtual QString CurrentDocumentName() = 0;
    virtual bool HasDocument() = 0;

    // Replaces the selection with text (CRLF or LF; inserted with the
    // document's own line breaks) and leaves the insertion selected.
    virtual void InsertAtSelection(const QString &text) = 0;
    // As InsertAtSelection, then the caret at the start of the insertion.
    virtual void InsertKeepCaret(const QString &text) = 0;

    virtual int IndentColumn() = 0;
    virtual QString IndentString() = 0;
    virtual int BlockIndentSize() = 0;
    virtual bool UseWrappedOutput() = 0;
    virtual bool UseXhtmlEnds() = 0;

    // page 0: search results, 1: Tidy results.
    virtual void ShowResults(int page) = 0;
    virtual void HideResults() = 0;
    virtual FileDialogKind SaveFilterIndex() = 0;

    // Opens the file in a tab (or selects the tab that shows it); false when
    // the file does not exist.
    virtual bool OpenDocument(const QString &fileName) = 0;
    virtual void UpdateActionStates() = 0;

    // For the projects. Defaults do nothing, so fakes need only what a test uses.
    // The two program-wide output options (in force while no project is open).
    virtual bool GlobalXhtmlEnds() { return true; }
    virtual bool GlobalWrapped() { return true; }
    // Index of the selected tab; -1 without documents.
    virtual int ActiveDocumentIndex() { return -1; }
    // Full paths of the open documents, last tab first, each followed by ",".
    virtual QString OpenDocumentList() { return QString(); }
    // Opens the listed files that exist, from the last entry to the first, then
    // selects the tab at index.
    virtual void OpenDocumentsFromList(const QString &list, int index) {}
    // Closes the first tab showing path, asking about unsaved changes as
    // closing a tab always does.
    virtual void CloseDocumentByName(const QString &path) {}
    // "Quorvane" or "Quorvane - <project file name>".
    virtual void SetCaption(const QString &caption) {}
    // The page wizard command, offered right after a project is created.
    virtual void RunPageWizard() {}

    // For the Tidy module and the results panes.
    // The current document's text as the editor holds it (saved or not), with
    // "\n" line breaks, and the encoding its file is written in.
    virtual QString CurrentDocumentText() { return QString(); }
    virtual TextEncoding CurrentDocumentEncoding() { return TextEncoding::Utf8; }
    // Puts the caret at (column, line) of the current document's editor,
    // selects length characters from there (a line break counts as one) and
    // gives the editor the focus. Returns false and changes nothing when no
    // document is open or the line, or the column within it, lies beyond the
    // text (a column equal to the line's length is its end and allowed).
    virtual bool SelectInCurrentEditor(int line, int column, int length) { return false; }
};

} // namespace qv
