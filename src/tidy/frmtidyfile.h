#pragma once
// The output-name dialog "Tidy Output Filename?": confirms or changes the
// name of a pretty-printed copy. Cancelled stays true unless OK is pressed.
#include <QDialog>

class QLineEdit;

namespace qv::tidy {

class TfrmTidyFile : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTidyFile(QWidget *parent = nullptr);

    void setProposedName(const QString &fileName);
    bool Cancelled() const { return m_cancelled; }
    QString OutputFileName() const { return m_outputFileName; }

private:
    void Button1Click();
    void Button2Click();
    void ButBrowseClick();

    QLineEdit *m_editFilename;
    bool m_cancelled = true;
    QString m_outputFileName;
};

} // namespace qv::tidy
