/*
 * Shows one folder of a QFileSystemModel. A tree view gives the details style, and a list view
 * gives the icon and list styles. Both sit in a stacked layout and share the tree view's selection
 * model, so selectPath, selectedPath and onSelectionChanged all use one selection. setFolder
 * checks the folder, clears the selection, re-roots the model and both views, then emits
 * folderChanged; goUp, folder activation and showDefaultFolder all go through it.
 */
#include "imagelib/shelllist.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QStackedLayout>
#include <QTreeView>

namespace qv::imagelib {

bool isListableFolder(const QString &path)
{
    const QFileInfo info(path);
    // A folder that is readable but not executable is refused, as is an empty path.
    return !path.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}

ShellList::ShellList(QWidget *parent)
    : QWidget(parent)
    , m_model(new QFileSystemModel(this))
    , m_listView(new QListView(this))
    , m_detailsView(new QTreeView(this))
    , m_stack(new QStackedLayout(this))
{
    m_model->setIconProvider(&m_icons);
    m_model->setReadOnly(true);
    m_model->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // Files outside the masks are hidden rather than greyed out.
    m_model->setNameFilterDisables(false);

    m_detailsView->setObjectName(QStringLiteral("DetailsView"));
    m_detailsView->setModel(m_model);
    m_detailsView->setRootIsDecorated(false);
    m_detailsView->setItemsExpandable(false);
    m_detailsView->setSortingEnabled(true);
    m_detailsView->sortByColumn(0, Qt::AscendingOrder);
    m_detailsView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_detailsView->header()->setStretchLastSection(false);
    m_detailsView->header()->resizeSection(0, 160);
    // Size, type and date as wide as what they show ("465 bytes", not
    // "465 byte..."); a long name the user widens the first column for.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_detailsView->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    m_listView->setObjectName(QStringLiteral("ItemView"));
    m_listView->setModel(m_model);
    // One selection for both views, so switching the view keeps it.
    m_listView->setSelectionModel(m_detailsView->selectionModel());
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setWrapping(true);

    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_detailsView);
    m_stack->addWidget(m_listView);

    connect(m_detailsView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ShellList::onSelectionChanged);
    connect(m_detailsView, &QAbstractItemView::activated, this, &ShellList::onActivated);
    connect(m_listView, &QAbstractItemView::activated, this, &ShellList::onActivated);
}

// m_model is a child widget-tree object, which QWidget's destructor would delete only after the
// member m_icons is gone; deleting it here keeps the provider alive for the model's whole life.
ShellList::~ShellList()
{
    // The model reads pictures from the provider until it is gone.
    delete m_model;
}

void ShellList::showDefaultFolder()
{
    if (!setFolder(QDir::homePath()))
        setFolder(QDir::rootPath());
}

bool ShellList::setFolder(const QString &path)
{
    if (!isListableFolder(path))
        return false;
    // Compared in clean absolute form, so "/x/a/../b" matches "/x/b"; setting the same folder
    // again returns true without clearing the selection or emitting.
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (folder == m_folder)
        return true;
    m_folder = folder;
    // Cleared before re-rooting, so no row of the old folder stays selected.
    m_detailsView->selectionModel()->clearSelection();
    const QModelIndex root = m_model->setRootPath(folder);
    m_detailsView->setRootIndex(root);
    m_listView->setRootIndex(root);
    emit folderChanged(folder);
    return true;
}

bool ShellList::goUp()
{
    QDir dir(m_folder);
    // cdUp fails at the root, so goUp returns false there; the parent must still pass setFolder's
    // checks.
    if (!dir.cdUp())
        return false;
    return setFolder(dir.absolutePath());
}

QString ShellList::createNewFolder(QString *error)
{
    const QDir dir(m_folder);
    QString name = QStringLiteral("New Folder");
    // Tries "New Folder", then "New Folder (2)", "(3)" and so on until a name is free; no "(1)" is
    // ever made.
    for (int n = 2; dir.exists(name); ++n)
        name = QStringLiteral("New Folder (%1)").arg(n);
    if (!dir.mkdir(name)) {
        if (error)
            *error = QStringLiteral("Cannot create the folder \"%1\".").arg(dir.filePath(name));
        return QString();
    }
    const QString path = dir.filePath(name);
    // The result of selectPath is ignored: the path is returned even if the new folder ends up
    // unselected.
    selectPath(path);
    return path;
}

void ShellList::setMasks(const QStringList &masks)
{
    m_masks = masks;
    m_model->setNameFilters(masks);
}

void ShellList::setViewStyle(ViewStyle style)
{
    m_style = style;
    if (style == DetailsView) {
        m_stack->setCurrentWidget(m_detailsView);
        return;
    }
    if (style == IconView) {
        m_listView->setViewMode(QListView::IconMode);
        m_listView->setFlow(QListView::LeftToRight);
        // Icon mode uses fixed 96 x 64 cells; list mode clears the grid with an empty QSize.
        m_listView->setGridSize(QSize(96, 64));
    } else {
        m_listView->setViewMode(QListView::ListMode);
        m_listView->setFlow(QListView::TopToBottom);
        m_listView->setGridSize(QSize());
    }
    m_listView->setWrapping(true);
    m_stack->setCurrentWidget(m_listView);
}

QAbstractItemView *ShellList::currentView() const
{
    return m_style == DetailsView ? static_cast<QAbstractItemView *>(m_detailsView) : m_listView;
}

bool ShellList::selectPath(const QString &path)
{
    const QFileInfo info(path);
    // Only items directly inside the shown folder can be selected; the parent is cleaned the same
    // way as m_folder so the two compare equal.
    if (QDir::cleanPath(info.absolutePath()) != m_folder)
        return false;
    const QModelIndex index = m_model->index(info.absoluteFilePath());
    if (!index.isValid())
        return false;
    QItemSelectionModel *selection = m_detailsView->selectionModel();
    // Set on the shared selection model with whole rows, so selectedRows sees it and
    // selectionChanged fires as for a click.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    currentView()->scrollTo(index);
    // Read back from the selection, so a call that selected nothing gives false.
    return selectedPath() == info.absoluteFilePath();
}

QString ShellList::selectedPath() const
{
    const QModelIndexList rows = m_detailsView->selectionModel()->selectedRows();
    // Single selection leaves at most one row; its path is the answer.
    return rows.isEmpty() ? QString() : m_model->filePath(rows.first());
}

void ShellList::onSelectionChanged()
{
    const QModelIndexList rows = m_detailsView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    emit itemSelected(m_model->filePath(rows.first()), m_model->isDir(rows.first()));
}

void ShellList::onActivated(const QModelIndex &index)
{
    const QString path = m_model->filePath(index);
    // A file reports the choice; a folder is entered, and a folder that setFolder refuses is
    // reported through folderCannotBeOpened instead.
    if (!m_model->isDir(index)) {
        emit fileActivated(path);
        return;
    }
    if (!setFolder(path))
        emit folderCannotBeOpened(path);
}

} // namespace qv::imagelib
