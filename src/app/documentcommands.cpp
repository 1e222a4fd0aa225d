// The document commands: new, open by kind and from the recent files, save,
// save as, save all, close, close all; the edit commands on the current
// editor and the Insert key.
#include "app/commandbindings.h"

#include "app/commanddispatch.h"
#include "app/documenttabs.h"
#include "app/recentfiles.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "projects/tfilemgr.h"

#include <QAction>
#include <QMenu>

namespace qv {

// The handlers capture raw pointers to documents and fileMgr, so both must outlive the bound
// commands.
void bindDocumentCommands(CommandBinder &commands, DocumentTabs &documents, TFileMgr &fileMgr, const TReg &settings)
{
    DocumentTabs *docs = &documents;
    TFileMgr *files = &fileMgr;
    commands.bind(QStringLiteral("ActionNewFile"), [docs] { docs->NewBlankDocument(); });
    commands.bind(QStringLiteral("ActionOpenHtml"), [docs, files] {
        const QString path = files->OpenHtmlFile(true);
        // An empty path from the dialog leaves the tabs unchanged.
        if (!path.isEmpty())
            docs->OpenDocument(path);
    });
    const std::pair<const char *, FileDialogKind> opens[] = {
        {"ActionOpenCSS", FileDialogKind::Css},
        {"ActionOpenJSFile", FileDialogKind::Script},
        {"ActionOpenAny", FileDialogKind::Any},
    };
    for (const auto &[name, kind] : opens) {
        // The kind is copied into each lambda, so each of the three commands keeps its own kind.
        commands.bind(QLatin1String(name), [docs, files, kind = kind] {
            const QString path = files->PromptOpenFile(kind);
            if (!path.isEmpty())
                docs->OpenDocument(path);
        });
    }
    // Each recent-file action passes itself to openRecentFile, so one handler body serves every
    // slot.
    for (const QAction *command : commands.registry().recentFileActions())
        commands.bind(command->objectName(), [docs, command] {
            openRecentFile(command, [docs](const QString &path) { docs->OpenDocument(path); });
        });
    const QList<QAction *> recentFiles = commands.registry().recentFileActions();
    const TReg *store = &settings;
    // Each recentFileAdded refills the list from the settings; the call below fills it once at
    // start. settings must outlive the document tabs.
    QObject::connect(docs, &DocumentTabs::recentFileAdded, docs,
                     [recentFiles, store] { RefreshRecentFiles(recentFiles, *store); });
    RefreshRecentFiles(recentFiles, settings);

    commands.bind(QStringLiteral("ActionSave"), [docs] { docs->SaveCurrentDocument(); });
    commands.bind(QStringLiteral("ActionSaveAs"), [docs] { docs->SaveCurrentDocumentAs(); });
    commands.bind(QStringLiteral("ActionSaveAll"), [docs] { docs->SaveAllDocuments(); });
    commands.bind(QStringLiteral("ActionClose"), [docs] { docs->CloseCurrentDocument(); });
    commands.bind(QStringLiteral("ActionCloseAll"), [docs] { docs->CloseAllDocuments(); });
    // The next and the previous tab, round from the last to the first.
    for (const auto &[name, step] : {std::pair{"ActionNextTab", 1}, std::pair{"ActionPriorTab", -1}})
        commands.bind(QLatin1String(name), [docs, step] {
            const int count = docs->DocumentCount();
            // Adding count keeps the dividend non-negative. With three tabs, stepping back from 0
            // gives (0 - 1 + 3) % 3 = 2, the last tab. With one or no document nothing happens.
            if (count > 1)
                docs->selectTab((docs->ActiveDocumentIndex() + step + count) % count);
        });

    if (QMenu *popTab = commands.registry().menu(QStringLiteral("PopTab"))) {
        const CommandRegistry &registry = commands.registry();
        // The registry is captured by reference, so it must outlive the menu. The captions are set
        // on each opening, so they name the document current at that moment.
        QObject::connect(popTab, &QMenu::aboutToShow, docs, [docs, &registry] {
            refreshPopTabCaptions(registry, docs->CurrentDocumentName());
        });
    }
}

void bindEditCommands(CommandBinder &commands, DocumentTabs &documents, std::function<void()> insertModeChanged)
{
    DocumentTabs *docs = &documents;
    // Each works on the current editor, which then has the focus.
    const std::pair<const char *, void (*)(TEasyEdit *)> edits[] = {
        {"ActionCut", [](TEasyEdit *e) { e->cut(); }},
        {"ActionCopy", [](TEasyEdit *e) { e->copy(); }},
        {"ActionPaste", [](TEasyEdit *e) { e->paste(); }},
        {"ActionUndo", [](TEasyEdit *e) { e->undo(); }},
        {"ActionRedo", [](TEasyEdit *e) { e->redo(); }},
        {"ActionDelete", [](TEasyEdit *e) { e->replaceSelection(QString()); }},
        {"ActionSelectAll", [](TEasyEdit *e) { e->selectAll(); }},
    };
    // Each handler fetches the current editor when it runs; with no document open it does nothing.
    // Focus goes back to the editor after a menu or tool-bar click.
    for (const auto &[name, edit] : edits) {
        commands.bind(QLatin1String(name), [docs, edit = edit] {
            if (TEasyEdit *editor = docs->CurrentEditor()) {
                edit(editor);
                editor->setFocus();
            }
        });
    }
    // switchInsertMode gets every open editor plus the current one; insertModeChanged then lets
    // the caller show the new mode.
    commands.bind(QStringLiteral("ActionInsert"), [docs, insertModeChanged = std::move(insertModeChanged)] {
        QList<TEasyEdit *> editors;
        for (int i = 0; i < docs->DocumentCount(); ++i)
            editors.append(docs->EditorAt(i));
        switchInsertMode(editors, docs->CurrentEditor());
        insertModeChanged();
    });
}

} // namespace qv
