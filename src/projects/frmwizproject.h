#pragma once
// The New Project Wizard: five pages collecting the new project's file, base
// path, template, information comments and output options. Cancelled stays
// true unless Finish succeeds; the values are read after the modal run.
#include "projects/projectmodel.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace qv {

class TFileMgr;

class TfrmWizProject : public QDialog
{
    Q_OBJECT
public:
    // xhtmlEnds, globalWrapped: the program-wide output options, the boxes' start.
    TfrmWizProject(TFileMgr *fileMgr, bool xhtmlEnds, bool globalWrapped, QWidget *parent = nullptr);

    QString ProjectFileName;
    // Folder of ProjectFileName + "root/".
    QString RootDir;
    // BaseDir: the site root as a "file://" address; the other values as
    // the controls held them at Finish. SaveDesktop and DesktopFile unused.
    projects::ProjectOptions Values;
    bool Cancelled = true;

    static constexpr int PageCount = 5;

private:
    void Page1Change();
    void showPage(int index);
    void BtBackClick();
    void BtNextClick();
    void ButBrowseProjectClick();
    void CheckTemplateClick();
    void ButTemplateClick();
    void CheckCommentsClick();
    void ButHelpClick();
    void Finish();

    TFileMgr *m_fileMgr;
    QStackedWidget *Page1;
    QPushButton *BtBack;
    QPushButton *BtNext;
    QPushButton *BtCancel;
    QPushButton *ButHelp;
    QLineEdit *EditProjectFile;
    QPushButton *ButBrowseProject;
    QLineEdit *EditBasePath;
    QCheckBox *CheckTemplate;
    QLineEdit *EditTemplate;
    QPushButton *ButTemplate;
    QCheckBox *CheckComments;
    QLineEdit *EditAuthor;
    QLineEdit *EditCompany;
    QLineEdit *EditCopyright;
    QCheckBox *CheckXhtml;
    QCheckBox *CheckWrap;
};

} // namespace qv
