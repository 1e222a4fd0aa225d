#pragma once
// The texts of the five panels of the main window's status bar: caret
// position, insert mode, modified state, size and the current document's path.
#include <QString>
#include <functional>

namespace qv {

// Panel 0: "line : column", both counted from 0.
QString caretPanelText(int line, int column);
// Panel 1.
QString insertModePanelText(bool overwrite);
// Panel 2: "Modified" or empty.
QString modifiedPanelText(bool modified);
// Panel 3: "Size: n bytes", n being the bytes a save would write now.
QString sizePanelText(qint64 bytes);

// Shortens path until textWidth(result) <= maxWidth by replacing whole folders
// with "...", from the first folder on ("/.../site/index.html"), then the root
// (".../index.html"), and at last leaving the bare file name, which is
// returned even when it is still too wide.
QString shortenPath(const QString &path, int maxWidth, const std::function<int(const QString &)> &textWidth);

} // namespace qv
