#pragma once
// The "Find In Files" window: the text to find with its stored history, the
// options, where to search (the project's files, the open files as saved,
// or a folder with one file mask, with or without its sub-folders), OK and
// Cancel. Built once, shown without blocking the main window, hidden when a
// search ends or on Cancel. OK checks the request (a message and nothing
// else when it fails), empties the search results list and runs the search
// on a worker thread behind the progress window; each hit becomes a row as
// it comes, and the results page shows at the end.
#include "search/findinfiles.h"
#include "search/findinfilesrun.h"
#include "platform/frmprogress.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::search {

class SearchHost;
class THistoryComboBox;

class TfrmFindInFiles : public QDialog
{
    Q_OBJECT
public:
    static inline const QString FindFilesHistory = QStringLiteral("QVX FindFilesHistory");
    // The masks the mask box offers from the start, in this order.
    static const QStringList &FileMasks();

    explicit TfrmFindInFiles(SearchHost &host, QWidget *parent = nullptr);
    ~TfrmFindInFiles() override;

    // Prepares the window (unless already showing), shows, raises and
    // focuses it.
    void ShowWindow();
    void FormShow();
    void Button1Click();
    void Button2Click();
    void ButBrowseClick();
    void SaveHistory();

    // The search as the controls describe it.
    TFindInFilesRequest Request();
    QString SearchFolder() const { return m_searchFolder; }

    TFindInFilesRun &Run() { return m_run; }
    // The progress window while a search runs.
    TfrmProgress *Progress() const { return m_progress; }

    // What the window says after a search that passed something over.
    static QString PassedOverMessage(const QString &textToFind, const TFindInFilesSummary &summary);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    // The folder of a directory search, also shown in the window.
    void setSearchFolder(const QString &folder);
    void updateDirectoryOptions();
    void addRows(const TSearchResultRows &rows);
    void searchFinished(const TFindInFilesSummary &summary);

    SearchHost &m_host;
    TFindInFilesRun m_run;
    QPointer<TfrmProgress> m_progress;
    QString m_searchFolder;
    QString m_searchedText;
    THistoryComboBox *m_editFindText;
    QCheckBox *m_checkCaseSensitive;
    QCheckBox *m_checkWholeWords;
    QCheckBox *m_checkRegularExp;
    QRadioButton *m_radioProject;
    QRadioButton *m_radioOpen;
    QRadioButton *m_radioDir;
    THistoryComboBox *m_editFileMask;
    QPushButton *m_butBrowse;
    QLineEdit *m_editFolder;
    QCheckBox *m_checkIncludeSub;
    QPushButton *m_button1;
};

} // namespace qv::search
