#pragma once
// Project Options: edits the open project's base path, template, output
// options and information comments. The creator hands the values in, calls
// FillControls, runs it modally and reads the values back when Cancelled is
// false. SaveDesktop passes through unchanged.
#include "projects/projectmodel.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qv {

class TFileMgr;

class TfrmProject : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmProject(TFileMgr *fileMgr, QWidget *parent = nullptr);

    void setValues(const projects::ProjectOptions &options);
    // The edited values over base (which keeps what the dialog does not show).
    projects::ProjectOptions values(const projects::ProjectOptions &base) const;
    void FillControls();

    bool Cancelled = true;

private:
    void OkClick();
    void CheckTemplateClick();
    void CheckCommentsClick();
    void ButTemplateClick();
    void ButHelpClick();

    TFileMgr *m_fileMgr;
    projects::ProjectOptions m_values;
    QCheckBox *CheckXhtml;
    QCheckBox *CheckWrap;
    QCheckBox *CheckTemplate;
    QLineEdit *EditTemplate;
    QPushButton *ButTemplate;
    QLineEdit *EditBasePath;
    QCheckBox *CheckComments;
    QLineEdit *EditAuthor;
    QLineEdit *EditCompany;
    QLineEdit *EditCopyright;
    QPushButton *ButOk;
    QPushButton *ButCancel;
    QPushButton *ButHelp;
};

} // namespace qv
