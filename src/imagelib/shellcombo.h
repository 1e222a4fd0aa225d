#pragma once
// "Look in:": the shown folder and the folders above it, outermost first.
// Choosing one asks the file list to go there.
#include <QComboBox>

namespace qv::imagelib {

class ShellCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit ShellCombo(QWidget *parent = nullptr);

    void setFolder(const QString &path);

signals:
    void folderChosen(const QString &path);
};

} // namespace qv::imagelib
