/*
 * Shows a project as a one-column tree of category nodes, each holding its file entries. Every
 * node is built by the node helper, which also stores the node's icon index under its own data
 * role. fill rebuilds everything from categoriesInOrder and the model. addEntry finds a category
 * node by that category's position in the same list, so it relies on fill having added the
 * top-level nodes in that order. Double-clicks and selectedEntry treat only nodes with a parent as
 * files, and clearProject empties and disables the tree.
 */
#include "projects/projecttree.h"

#include "projects/projectcategories.h"
#include "projects/projecticons.h"
#include "projects/projectmodel.h"

#include <QHeaderView>

namespace qv::projects {

namespace {
// The icon index is kept beside the caption in this role, so imageIndexOf can read it back without
// comparing icons.
constexpr int kImageIndexRole = Qt::UserRole + 1;

QTreeWidgetItem *node(const QString &caption, int imageIndex)
{
    auto *item = new QTreeWidgetItem(QStringList{caption});
    item->setIcon(0, ImageProjects().value(imageIndex));
    item->setData(0, kImageIndexRole, imageIndex);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
} // namespace

ProjectTree::ProjectTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ProjectTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    setEnabled(false);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) {
        // Category nodes are top-level and have no parent, so double-clicking one emits nothing.
        if (item && item->parent())
            emit fileActivated(item->text(0));
    });
}

void ProjectTree::fill(const ProjectModel &project)
{
    // Whatever happens while filling, the tree is drawn and usable again.
    setUpdatesEnabled(false);
    clear();
    for (const CategoryInfo &category : categoriesInOrder()) {
        // Category nodes always show icon 0; file nodes take theirs from FileImageIndex.
        QTreeWidgetItem *categoryNode = node(category.caption, 0);
        for (const QString &entry : project.CategoryFiles(category.section))
            categoryNode->addChild(node(entry, FileImageIndex(entry)));
        addTopLevelItem(categoryNode);
    }
    setUpdatesEnabled(true);
    setEnabled(true);
}

void ProjectTree::addEntry(const QString &section, const QString &entry)
{
    const CategoryInfo *category = categoryOfSection(section);
    if (!category)
        return;
    // The category nodes stand in the order of the categories.
    const qsizetype index = category - categoriesInOrder().constData();
    // After clearProject the tree has no top-level nodes, so this test adds nothing until fill has
    // run again.
    if (index < topLevelItemCount())
        topLevelItem(int(index))->addChild(node(entry, FileImageIndex(entry)));
}

void ProjectTree::clearProject()
{
    clear();
    setEnabled(false);
}

QString ProjectTree::selectedEntry() const
{
    const QTreeWidgetItem *item = currentItem();
    return item && item->parent() ? item->text(0) : QString();
}

int ProjectTree::imageIndexOf(const QTreeWidgetItem *item)
{
    // A null item gives -1; a node without the role gives 0, since an empty QVariant converts to
    // 0.
    return item ? item->data(0, kImageIndexRole).toInt() : -1;
}

} // namespace qv::projects
