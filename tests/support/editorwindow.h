#pragma once
// An editor control alone in a shown, active main window, with the focus:
// as the user has it in front of them.
#include "editor/easyedit.h"

#include <QApplication>
#include <QMainWindow>

namespace qv::testing {

struct EditorWindow
{
    QMainWindow window;
    TEasyEdit *editor = new TEasyEdit;

    EditorWindow()
    {
        window.setCentralWidget(editor);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        editor->setFocus();
        QApplication::processEvents();
    }
};

} // namespace qv::testing
