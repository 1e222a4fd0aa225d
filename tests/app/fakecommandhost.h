/*
 * Stands in for the main window in the command tests: it implements CommandHost over a real
 * QMainWindow that has six named tool bars and a vertical column of real TEasyEdit editors. The
 * document queries answer from the editors list and the current index. OpenDocument only records
 * the name it is given, and each Action...Execute method and CloseAllDocuments only append a name
 * to calls. Tests call addEditor before anything that needs a current editor, then read the public
 * fields to see what the commands asked for.
 */
#pragma once
// A main window for the command tests: records what the commands ask of it
// and holds real editors in a real window.
#include "app/commanddispatch.h"
#include "editor/easyedit.h"
#include "editor/easyeditsource.h"

#include <QLayout>
#include <QMainWindow>
#include <QStringList>
#include <QToolBar>
#include <QVBoxLayout>

namespace qv {

class FakeHost : public CommandHost
{
public:
    // The window with its six tool bars and a column for the editors.
    FakeHost()
    {
        // The central widget gets a layout first because addEditor adds each editor to
        // centralWidget()->layout().
        window.setCentralWidget(new QWidget);
        window.centralWidget()->setLayout(new QVBoxLayout);
        // Each bar's object name is set to its title, so code that looks a bar up by object name
        // finds it.
        for (const char *name : {"ToolBarFiles", "ToolBarEdit", "ToolBarSearch", "ToolBarCombos", "ToolBarHtml",
                                 "ToolBarExtra"})
            window.addToolBar(QLatin1String(name))->setObjectName(QLatin1String(name));
    }

    QWidget *dialogParent() override { return &window; }
    // A current of -1 means that no editor has been added yet, so this returns null instead of
    // indexing the list.
    TEasyEdit *CurrentEditor() const override { return current < 0 ? nullptr : editors.at(current); }
    int DocumentCount() const override { return int(editors.size()); }
    // No range check: at() needs 0 <= index < DocumentCount().
    TEasyEdit *EditorAt(int index) const override { return editors.at(index); }
    // Only records the name and reports success; no editor is made, so DocumentCount stays the
    // same.
    bool OpenDocument(const QString &fileName) override
    {
        opened.append(fileName);
        return true;
    }
    // Records the call and returns whatever the test put in closeAllAnswer; the editors are left
    // in place.
    bool CloseAllDocuments() override
    {
        calls.append("CloseAllDocuments");
        return closeAllAnswer;
    }
    void UpdateActionStates() override { ++stateUpdates; }
    void ShowInsertMode() override { ++insertModeShown; }
    void ShowProjectPanel(bool visible) override { projectPanel = visible; }
    void ActionNewFileExecute() override { calls.append("NewFile"); }
    void ActionOpenHtmlExecute() override { calls.append("OpenHtml"); }
    void ActionCloseExecute() override { calls.append("Close"); }
    void ActionCloseAllExecute() override { calls.append("CloseAll"); }
    void ActionSaveExecute() override { calls.append("Save"); }
    void ActionSaveAsExecute() override { calls.append("SaveAs"); }
    void ActionSaveAllExecute() override { calls.append("SaveAll"); }
    void ActionCutExecute() override { calls.append("Cut"); }
    void ActionCopyExecute() override { calls.append("Copy"); }
    void ActionPasteExecute() override { calls.append("Paste"); }
    void ActionUndoExecute() override { calls.append("Undo"); }
    void ActionRedoExecute() override { calls.append("Redo"); }
    void ActionDeleteExecute() override { calls.append("Delete"); }
    void ActionSelectAllExecute() override { calls.append("SelectAll"); }
    void ActionExitExecute() override { calls.append("Exit"); }

    // The editor is parented to the central widget, so the window deletes it. Each added editor
    // becomes current: after two calls current is 1.
    TEasyEdit *addEditor(const QString &name, const QString &text = QString())
    {
        auto *editor = new TEasyEdit(window.centralWidget());
        window.centralWidget()->layout()->addWidget(editor);
        editor->source()->setFileName(name);
        editor->source()->setText(text);
        editors.append(editor);
        current = int(editors.size()) - 1;
        return editor;
    }

    QMainWindow window;
    QList<TEasyEdit *> editors;
    int current = -1;
    QStringList calls;
    QStringList opened;
    int stateUpdates = 0;
    int insertModeShown = 0;
    bool projectPanel = true;
    // Set this to false to make CloseAllDocuments act as if the user cancelled.
    bool closeAllAnswer = true;
};

} // namespace qv
