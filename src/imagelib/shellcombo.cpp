/*
 * Fills a non-editable combo with the folders from the file system root down to one folder. Each
 * entry is indented two spaces per level and carries its absolute path. Activating an entry emits
 * that path as folderChosen.
 */
#include "imagelib/shellcombo.h"

#include <QDir>
#include <QFileIconProvider>
#include <QSignalBlocker>

namespace qv::imagelib {

ShellCombo::ShellCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString path = itemData(index).toString();
        if (!path.isEmpty())
            emit folderChosen(path);
    });
}

void ShellCombo::setFolder(const QString &path)
{
    QStringList chain;
    QDir dir(path);
    // A do-while, so the folder itself is added even when cdUp fails at once, as at the root.
    do {
        chain.prepend(dir.absolutePath());
    } while (dir.cdUp());

    // Blocks the combo's own signals while the items are rebuilt.
    const QSignalBlocker blocker(this);
    clear();
    const QIcon icon = QFileIconProvider().icon(QFileIconProvider::Folder);
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString &folder = chain.at(depth);
        const QString name = depth == 0 ? folder : QDir(folder).dirName();
        addItem(icon, QString(depth * 2, QLatin1Char(' ')) + name, folder);
    }
    setCurrentIndex(count() - 1);
}

} // namespace qv::imagelib
