#pragma once
// The about box: the program's title, its version line, the maker's web
// address as a link and the credits. The caller owns it and runs it modally.
#include <QDialog>

class QLabel;

namespace qv {

class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    // title: the application title; makerAddress: the web address the link
    // shows and opens.
    TfrmAbout(const QString &title, const QString &makerAddress, QWidget *parent = nullptr);

    // Opens the maker's web site.
    void Label2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_address;
    QLabel *m_link;
};

} // namespace qv
