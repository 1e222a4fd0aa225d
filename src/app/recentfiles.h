#pragma once
// The Re-Open submenu's eight commands and the Insert key's switch of every
// document editor between insert and overwrite mode.
#include <QList>
#include <QString>
#include <functional>

class QAction;

namespace qv {

class TEasyEdit;
class TReg;

// Fills the commands from a stored recent-files list (comma list, newest
// first): entry i goes to commands[i] as caption and hint, visible and
// enabled, no icon. Commands beyond the entries keep their state.
void RefreshRecentFiles(const QList<QAction *> &commands, const QString &storedList);
// The same from the settings store.
void RefreshRecentFiles(const QList<QAction *> &commands, const TReg &settings);

// The path a recent-file command stands for.
QString recentFilePath(const QAction *command);
// Opens the command's file when it exists; otherwise nothing happens and the
// entry stays. Returns whether open was called.
bool openRecentFile(const QAction *command, const std::function<void(const QString &)> &open);

// Sets every editor to the opposite of current's overwrite mode; nothing when
// there is no current editor.
void switchInsertMode(const QList<TEasyEdit *> &editors, const TEasyEdit *current);

} // namespace qv
