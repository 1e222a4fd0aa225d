#pragma once
// The small dialog for a code template's name and description. The caller
// sets the caption (and, for an edit, TemplateName and TemplateDesc), runs it
// modally and reads the results when Cancelled is false. Nothing typed is
// checked: an empty or repeated name is the user's choice.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qv {

class TfrmTempAdd : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTempAdd(QWidget *parent = nullptr);

    QString TemplateName;
    QString TemplateDesc;
    bool Cancelled = true;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OkClick();

    QLineEdit *EditTmpName;
    QLineEdit *EditTmpDesc;
    QPushButton *ButOk;
    QPushButton *ButCancel;
};

} // namespace qv
