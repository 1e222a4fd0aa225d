#pragma once
// An editor control alone in a shown, active main window, with the focus:
// as the user has it in front of them.
#include "editor/easyedit.h"

#include <QApplication>
#include <QMainWindow>

namespace qv::testing {

// Shows window at size, active, with editor (its central widget) focused.
inline void showFocused(QMainWindow &window, TEasyEdit *editor, QSize size)
{
    window.setCentralWidget(editor);
    window.resize(size);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    editor->setFocus();
    QApplication::processEvents();
}

struct EditorWindow
{
    QMainWindow window;
    TEasyEdit *editor = new TEasyEdit;

    EditorWindow() { showFocused(window, editor, QSize(400, 300)); }
};

} // namespace qv::testing
