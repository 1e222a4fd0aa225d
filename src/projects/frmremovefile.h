#pragma once
// Remove File From Project: lists every entry of the six categories and takes
// the chosen one out of the project (the file stays on disk). The main
// window's remove command creates it on the file services and runs it.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace qv {

class TFileMgr;

class TfrmRemoveFile : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRemoveFile(TFileMgr *fileMgr, QWidget *parent = nullptr);

    QString SelectedFile;

private:
    void ListBoxClick();
    void RemoveClick();

    TFileMgr *m_fileMgr;
    QListWidget *ListBox;
    QPushButton *ButRemove;
    QPushButton *ButCancel;
};

} // namespace qv
