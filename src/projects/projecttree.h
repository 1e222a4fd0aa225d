#pragma once
// ProjectTree: the open project as six category nodes ("Html", "Images",
// "JavaScript", "Style Sheets", "Cgi Files", "Other") with the listed entries
// below them in their stored order. Read-only; disabled while no project is
// shown. The main window places it and owns it; the file services fill it.
#include <QTreeWidget>

namespace qv::projects {

class ProjectModel;

class ProjectTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ProjectTree(QWidget *parent = nullptr);

    // Rebuilds every node (categories collapsed) and enables the tree.
    void fill(const ProjectModel &project);
    // One entry listed at the end of its section: one node added below the
    // category's; the other nodes, what is expanded and the selection stay.
    void addEntry(const QString &section, const QString &entry);
    // Removes every node and disables the tree.
    void clearProject();

    // The entry of the selected file node; "" for a category node or none
    // (what the "Remove File From Project" command acts on).
    QString selectedEntry() const;
    // The icon index a node shows (tests).
    static int imageIndexOf(const QTreeWidgetItem *item);

signals:
    // A file node was double-clicked.
    void fileActivated(const QString &entry);
};

} // namespace qv::projects
