#pragma once
// A window for the command tests: the six tool bars the command table fills,
// real editors in it, and which of them is current.
#include "editor/easyedit.h"
#include "text/easyeditsource.h"

#include <QLayout>
#include <QMainWindow>
#include <QToolBar>
#include <QVBoxLayout>

namespace qv {

class FakeEditorWindow
{
public:
    FakeEditorWindow()
    {
        window.setCentralWidget(new QWidget);
        window.centralWidget()->setLayout(new QVBoxLayout);
        for (const char *name : {"ToolBarFiles", "ToolBarEdit", "ToolBarSearch", "ToolBarCombos", "ToolBarHtml",
                                 "ToolBarExtra"})
            window.addToolBar(QLatin1String(name))->setObjectName(QLatin1String(name));
    }

    TEasyEdit *CurrentEditor() const { return current < 0 ? nullptr : editors.at(current); }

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
};

} // namespace qv
