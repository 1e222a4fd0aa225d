/*
 * Fills the Re-Open commands from the stored list, opens a command's file only when it still
 * exists, and switches every editor's insert mode together.
 */
#include "app/recentfiles.h"

#include "app/commandtable.h"
#include "editor/easyedit.h"
#include "settings/treg.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>

namespace qv {

void RefreshRecentFiles(const QList<QAction *> &commands, const QString &storedList)
{
    const QStringList paths = TReg::SplitList(storedList);
    // Bounded by both counts: paths beyond the last command are dropped, and commands beyond the
    // last path keep their state.
    for (int i = 0; i < paths.size() && i < commands.size(); ++i) {
        QAction *command = commands.at(i);
        // The hint keeps the path itself; the caption must not turn an "&" of
        // the path into an access key.
        command->setText(literalMenuText(paths.at(i)));
        command->setToolTip(paths.at(i));
        // The status tip holds the raw path that recentFilePath reads back.
        command->setStatusTip(paths.at(i));
        command->setIcon(QIcon());
        command->setVisible(true);
        command->setEnabled(true);
    }
}

void RefreshRecentFiles(const QList<QAction *> &commands, const TReg &settings)
{
    RefreshRecentFiles(commands, settings.ReadRecentFiles());
}

QString recentFilePath(const QAction *command)
{
    return command->statusTip();
}

bool openRecentFile(const QAction *command, const std::function<void(const QString &)> &open)
{
    const QString path = recentFilePath(command);
    // A missing path, or one naming a folder or anything else that is not a regular file, returns
    // false without calling open.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    open(path);
    return true;
}

void switchInsertMode(const QList<TEasyEdit *> &editors, const TEasyEdit *current)
{
    if (!current)
        return;
    // The new mode is the opposite of current's, and is applied to every editor, current included,
    // so all end the same.
    const bool overwrite = !current->overwriteMode();
    for (TEasyEdit *editor : editors)
        editor->setOverwriteMode(overwrite);
}

} // namespace qv
