// The commands the file services serve: projects, new style sheets and
// scripts, the project tree, image preview and help.
#include "app/commandbindings.h"

#include "app/commanddispatch.h"
#include "app/documenttabs.h"
#include "projects/frmremovefile.h"
#include "projects/projecttree.h"
#include "projects/tfilemgr.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace qv {

namespace {

// Wires the tree's remove command, its context menu and its activation to the file manager.
void bindProjectTree(CommandBinder &commands, TFileMgr *files, projects::ProjectTree *tree)
{
    QAction *remove = commands.registry().action(QStringLiteral("ActionTreeRemove"));
    QMenu *popTree = commands.registry().menu(QStringLiteral("PopTree"));
    commands.bind(QStringLiteral("ActionTreeRemove"), [files, tree] {
        // The entry is read when the command runs. An empty one, meaning no file node is selected,
        // does nothing.
        const QString entry = tree->selectedEntry();
        if (!entry.isEmpty())
            files->RemoveProjectFile(entry);
    });
    // Only a file node can be removed; a category node or no node leaves
    // the command disabled.
    QObject::connect(popTree, &QMenu::aboutToShow, tree,
                     [remove, tree] { remove->setEnabled(!tree->selectedEntry().isEmpty()); });
    // The PopTree menu becomes the tree's context menu, so the aboutToShow check runs before each
    // display.
    attachContextMenu(tree, popTree);
    // Activating a file node opens it through the file manager.
    QObject::connect(tree, &projects::ProjectTree::fileActivated, tree,
                     [files](const QString &entry) { files->OpenProjectItem(entry); });
}

} // namespace

void bindProjectCommands(CommandBinder &commands, TFileMgr &fileMgr, DocumentTabs &documents, QWidget *window,
                         projects::ProjectTree *tree)
{
    // The lambdas capture these pointers, so the file manager and document tabs must outlive the
    // bound commands.
    TFileMgr *files = &fileMgr;
    DocumentTabs *docs = &documents;

    // Both replace the documents: nothing further when a save question was cancelled.
    commands.bind(QStringLiteral("ActionNewProject"), [docs, files] {
        // CloseAllDocuments returns false when a save question was cancelled. In that case the
        // current documents and project stay.
        if (docs->CloseAllDocuments())
            files->NewProject();
    });
    commands.bind(QStringLiteral("ActionOpenProject"), [docs, files] {
        if (docs->CloseAllDocuments())
            files->OpenProject();
    });

    // One table drives both new-file commands; kind selects the save dialog and which file is
    // created.
    const std::pair<const char *, FileDialogKind> newFiles[] = {
        {"ActionNewCss", FileDialogKind::Css},
        {"ActionNewJs", FileDialogKind::Script},
    };
    for (const auto &[name, kind] : newFiles) {
        // kind = kind copies the structured binding into the capture, which C++17 cannot capture
        // by name.
        commands.bind(QLatin1String(name), [files, kind = kind] {
            const QString path = files->PromptSaveFile(kind);
            // An empty path means the dialog was cancelled, so no file is created.
            if (path.isEmpty())
                return;
            if (kind == FileDialogKind::Css)
                files->NewStyleSheet(path);
            else
                files->NewScriptFile(path);
        });
    }

    commands.bind(QStringLiteral("ActionProjectOptions"), [files] { files->EditProjectOptions(); });
    // Each add command passes its category to AddProjectFile as an int index.
    const std::pair<const char *, FileCategory> addFiles[] = {
        {"ActionAddHtmltFile", FileCategory::Html},         {"ActionAddImageFile", FileCategory::Images},
        {"ActionAddCssFile", FileCategory::StyleSheets},    {"ActionAddJSFile", FileCategory::JavaScript},
        {"ActionAddCgiFile", FileCategory::Cgi},            {"ActionAddOtherFile", FileCategory::Other},
    };
    for (const auto &[name, category] : addFiles)
        commands.bind(QLatin1String(name), [files, index = int(category)] { files->AddProjectFile(index); });
    commands.bind(QStringLiteral("ActionRemoveProjectFile"), [files, window] {
        // The dialog lives on the stack; exec blocks until it is closed.
        TfrmRemoveFile dialog(files, window);
        dialog.exec();
    });
    commands.bind(QStringLiteral("ActionNewTemplatePage"), [files] { files->NewPageFromTemplate(); });
    commands.bind(QStringLiteral("ActionImgPreview"), [files] { files->PreviewImages(); });
    commands.bind(QStringLiteral("ActionMainHelp"), [files, window] {
        files->ShowHelpTopic(QStringLiteral("root/default.html"), window);
        // With a window, it is raised and activated again after the help topic is shown; with
        // none, only the topic is shown.
        if (window) {
            window->raise();
            window->activateWindow();
        }
    });
    bindProjectTree(commands, files, tree);
}

} // namespace qv
