/*
 * Binds the file-service commands by name through TMainCommands to a TFileMgr. Each lambda keeps a
 * raw pointer to the file manager, and some keep the host by reference, so both must outlive the
 * bindings. connectFileCommands covers projects, opening and new files, project options, adding
 * files by category, removal, template pages, image preview and help. connectProjectTree wires the
 * tree's context menu and its activation. connectPickerCommands registers insertions whose text is
 * returned by the file manager's pickers, each with the InsertionRule it is given.
 */
#include "app/filecommands.h"

#include "app/commanddispatch.h"
#include "projects/frmremovefile.h"
#include "projects/projecttree.h"
#include "projects/tfilemgr.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace qv {

void connectFileCommands(TMainCommands &commands, TFileMgr &fileMgr)
{
    CommandHost &host = commands.host();
    // Only this pointer is copied into the lambdas, with no ownership, so fileMgr must stay alive
    // while the commands are connected.
    TFileMgr *files = &fileMgr;

    // Both replace the documents: nothing further when a save question was cancelled.
    commands.connectCommand(QStringLiteral("ActionNewProject"), [&host, files] {
        if (host.CloseAllDocuments())
            files->NewProject();
    });
    commands.connectCommand(QStringLiteral("ActionOpenProject"), [&host, files] {
        if (host.CloseAllDocuments())
            files->OpenProject();
    });
    commands.connectOpenCommands([files](FileDialogKind kind) { return files->PromptOpenFile(kind); });

    // Both new-file commands share one lambda body: kind chooses the save dialog filter and which
    // New call runs.
    const std::pair<const char *, FileDialogKind> newFiles[] = {
        {"ActionNewCss", FileDialogKind::Css},
        {"ActionNewJs", FileDialogKind::Script},
    };
    for (const auto &[name, kind] : newFiles) {
        // The init-capture copies the current kind, so each lambda keeps its own value after the
        // loop moves on.
        commands.connectCommand(QLatin1String(name), [files, kind = kind] {
            const QString path = files->PromptSaveFile(kind);
            // An empty path means nothing was chosen, and no file is created.
            if (path.isEmpty())
                return;
            if (kind == FileDialogKind::Css)
                files->NewStyleSheet(path);
            else
                files->NewScriptFile(path);
        });
    }

    commands.connectCommand(QStringLiteral("ActionProjectOptions"), [files] { files->EditProjectOptions(); });
    // Each Add command is paired with its category, and AddProjectFile receives the category's int
    // value. Reordering FileCategory therefore changes which index each command passes.
    const std::pair<const char *, FileCategory> addFiles[] = {
        {"ActionAddHtmltFile", FileCategory::Html},         {"ActionAddImageFile", FileCategory::Images},
        {"ActionAddCssFile", FileCategory::StyleSheets},    {"ActionAddJSFile", FileCategory::JavaScript},
        {"ActionAddCgiFile", FileCategory::Cgi},            {"ActionAddOtherFile", FileCategory::Other},
    };
    for (const auto &[name, category] : addFiles)
        commands.connectCommand(QLatin1String(name),
                                [files, index = int(category)] { files->AddProjectFile(index); });
    commands.connectCommand(QStringLiteral("ActionRemoveProjectFile"), [&host, files] {
        // A new modal dialog is built on the stack for each use, under the host's dialog parent,
        // and it lives only for exec().
        TfrmRemoveFile dialog(files, host.dialogParent());
        dialog.exec();
    });
    commands.connectCommand(QStringLiteral("ActionNewTemplatePage"), [files] { files->NewPageFromTemplate(); });
    commands.connectCommand(QStringLiteral("ActionImgPreview"), [files] { files->PreviewImages(); });
    // Once the help topic is shown, the dialog parent is raised and activated, which brings the
    // main window back to the front.
    commands.connectCommand(QStringLiteral("ActionMainHelp"), [&host, files] {
        QWidget *window = host.dialogParent();
        files->ShowHelpTopic(QStringLiteral("root/default.html"), window);
        window->raise();
        window->activateWindow();
    });
}

void connectProjectTree(TMainCommands &commands, TFileMgr &fileMgr, projects::ProjectTree *tree)
{
    TFileMgr *files = &fileMgr;
    // The action and the menu are looked up once, and the lambdas below keep these pointers.
    QAction *remove = commands.registry().action(QStringLiteral("ActionTreeRemove"));
    QMenu *popTree = commands.registry().menu(QStringLiteral("PopTree"));
    commands.connectCommand(QStringLiteral("ActionTreeRemove"), [files, tree] {
        const QString entry = tree->selectedEntry();
        if (!entry.isEmpty())
            files->RemoveProjectFile(entry);
    });
    // Only a file node can be removed; a category node or no node leaves
    // the command disabled.
    QObject::connect(popTree, &QMenu::aboutToShow, tree,
                     [remove, tree] { remove->setEnabled(!tree->selectedEntry().isEmpty()); });
    // CustomContextMenu makes the tree emit customContextMenuRequested instead of showing a
    // default menu. The position it gives is in viewport coordinates, so it is mapped to global
    // through the viewport.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree, &QWidget::customContextMenuRequested, popTree,
                     [tree, popTree](const QPoint &pos) { popTree->popup(tree->viewport()->mapToGlobal(pos)); });
    // The tree is the context object, so this connection ends when the tree is destroyed.
    QObject::connect(tree, &projects::ProjectTree::fileActivated, tree,
                     [files](const QString &entry) { files->OpenProjectItem(entry); });
}

void connectPickerCommands(TMainCommands &commands, TFileMgr &fileMgr)
{
    TFileMgr *files = &fileMgr;
    // The pickers ignore the selected text passed to them; only the text the file manager returns
    // is inserted.
    commands.connectInsertion(QStringLiteral("ActionImportScript"), InsertionRule::TagBeforeSelection,
                              [files](const QString &) { return files->ImportScriptTag(); });
    commands.connectInsertion(QStringLiteral("ActionImportStyleSheet"), InsertionRule::TagBeforeSelection,
                              [files](const QString &) { return files->ImportStyleSheetTag(); });
    // This registers ActionStyleAss0, ActionStyleAss1 and ActionStyleAss2, each passing its own
    // mode number to RunStyleAssistant.
    for (int mode = 0; mode < 3; ++mode)
        commands.connectInsertion(QStringLiteral("ActionStyleAss%1").arg(mode), InsertionRule::CaretAtStart,
                                  [files, mode](const QString &) { return files->RunStyleAssistant(mode); });
    commands.connectInsertion(QStringLiteral("ActionDoColor"), InsertionRule::KeepSelected,
                              [files](const QString &) { return files->PickColor(); });
}

} // namespace qv
