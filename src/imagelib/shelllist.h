#pragma once
// The file list of the image dialog: one folder of the file system at a time,
// its sub-folders and the files that match the masks, in icon, list or
// details view. Double-clicking a folder opens it; double-clicking a file
// reports it as chosen. It shows no folder until one is set.
#include <QStringList>
#include <QFileIconProvider>
#include <QWidget>

class QAbstractItemView;
class QFileSystemModel;
class QItemSelection;
class QListView;
class QModelIndex;
class QStackedLayout;
class QTreeView;

namespace qv::imagelib {

class ShellList : public QWidget
{
    Q_OBJECT
public:
    enum ViewStyle { IconView = 0, ListView = 1, DetailsView = 2 };

    explicit ShellList(QWidget *parent = nullptr);
    ~ShellList() override;

    QString folder() const { return m_folder; }
    // False, and the list unchanged, when path is not a folder that can be listed.
    bool setFolder(const QString &path);
    bool goUp();
    // The home folder (the root folder when there is no home).
    void showDefaultFolder();
    // Creates "New Folder" (or "New Folder (2)", ...) in the current folder and
    // selects it; returns its path, or empty with *error set.
    QString createNewFolder(QString *error);

    // Empty masks show every file. Folders are always shown.
    void setMasks(const QStringList &masks);
    QStringList masks() const { return m_masks; }

    void setViewStyle(ViewStyle style);
    ViewStyle viewStyle() const { return m_style; }
    QAbstractItemView *currentView() const;

    // Selects the item of path, as a click would. False when the shown folder
    // holds no such (visible) item.
    bool selectPath(const QString &path);
    QString selectedPath() const;

signals:
    // An item became selected (never sent for a cleared selection).
    void itemSelected(const QString &path, bool isFolder);
    void folderChanged(const QString &path);
    void folderCannotBeOpened(const QString &path);
    void fileActivated(const QString &path);

private:
    void onSelectionChanged();
    void onActivated(const QModelIndex &index);

    // Without an icon theme the model's own provider gives no pictures; this
    // one falls back to the style's folder and file pictures.
    QFileIconProvider m_icons;
    QFileSystemModel *m_model;
    QListView *m_listView;
    QTreeView *m_detailsView;
    QStackedLayout *m_stack;
    QString m_folder;
    QStringList m_masks;
    ViewStyle m_style = DetailsView;
};

bool isListableFolder(const QString &path);

} // namespace qv::imagelib
