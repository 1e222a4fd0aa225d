#pragma once
// The results pane at the bottom of the main window's edit panel: page 0
// "Search Results" (ListResults, rows of Find in Files), page 1 "Tidy Results"
// (ListTidy, rows of the Tidy module). Both lists have five columns: caption,
// line, ":", column and a hidden fifth (a search hit's length, a Tidy row's
// file), and look alike. From a row the user goes to its place in the
// document. The search list is a table view of TSearchResultsModel, which
// holds millions of rows compactly, made to look like the Tidy list, a tree
// of a few items.
//
// The commands of the lists and their pop-up menus are the window's, from its
// command table; bindResultsCommands binds the go-to, clear and show/hide
// commands to the pane's handlers, while ActionShowTidyOutput belongs to the
// Tidy module. The main window's ShowResults and HideResults are ShowPane and
// HidePane.
#include "search/searchresultrows.h"

#include <QStringList>
#include <QWidget>

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QAbstractItemView;
class QHeaderView;
class QTableView;
class QTreeWidget;

namespace qv {

class CommandRegistry;
class TSearchResultsModel;

// What the pane asks of the window's documents to go to a row's place.
class ResultsPaneHost
{
public:
    virtual ~ResultsPaneHost() = default;
    // Opens the file in a tab (or selects the tab that shows it); false when
    // it does not exist.
    virtual bool OpenDocument(const QString &fileName) = 0;
    virtual QString CurrentDocumentName() = 0;
    // Selects length characters from (line, column) of the current document
    // and focuses its editor; false, changing nothing, when the place lies
    // beyond the text.
    virtual bool SelectInCurrentEditor(int line, int column, int length) = 0;
};

class TResultsPanes : public QWidget
{
    Q_OBJECT
public:
    // commands holds ActionGoToResult, ActionClearResults, ActionGoToTidyLine,
    // ActionClearTidy, ActionShowTidyOutput, ActionResultVisible, PopResults
    // and PopTidy.
    TResultsPanes(ResultsPaneHost &host, const CommandRegistry &commands, QWidget *parent = nullptr);

    QTabWidget *PageInfo() const { return m_pageInfo; }
    QTableView *ListResults() const { return m_listResults; }
    TSearchResultsModel *SearchResults() const { return m_searchResults; }
    QTreeWidget *ListTidy() const { return m_listTidy; }
    QMenu *PopResults() const { return m_popResults; }
    QMenu *PopTidy() const { return m_popTidy; }

    QAction *ActionGoToResult() const { return m_actionGoToResult; }
    QAction *ActionClearResults() const { return m_actionClearResults; }
    QAction *ActionGoToTidyLine() const { return m_actionGoToTidyLine; }
    QAction *ActionClearTidy() const { return m_actionClearTidy; }
    QAction *ActionShowTidyOutput() const { return m_actionShowTidyOutput; }
    QAction *ActionResultVisible() const { return m_actionResultVisible; }

    // The pane first appears high enough for the tab strip and StartRows rows
    // of its list; the splitter above it sizes it after.
    static constexpr int StartRows = 5;
    int StartHeight() const { return m_startHeight; }
    QSize sizeHint() const override;

    // 1 while the pane is meant to be shown, 0 after the user hid it.
    int Tag() const { return m_tag; }
    // The pane's part of ShowResults(page) and HideResults().
    void ShowPane(int page);
    void HidePane();

    // Search rows: the file, the line, ":", the column, the hit's length.
    void AddSearchResults(const search::TSearchResultRows &rows);
    void AddSearchResult(const QString &file, int line, int column, int length);
    // Rows added but not yet shown (they show within a moment) go in now.
    void FlushSearchResults();

    // Handlers, also reached through the commands and the lists.
    void ActionGoToResultExecute();
    void ActionClearResultsExecute();
    void ActionGoToTidyLineExecute();
    void ActionClearTidyExecute();
    void ActionResultVisibleExecute();
    void PopResultsPopup();
    void PopTidyPopup();

    // Open the file and place the selection or the caret. False, with nothing
    // selected anywhere, when the file cannot be opened or the place lies
    // beyond its text. A large page still coming in is placed once it is in.
    bool GotoSearchResult(const QString &file, int line, int length, int column);
    bool GotoTidyLine(const QString &file, int line, int column);

private:
    int measureStartHeight() const;
    void setUpList(QAbstractItemView *list, QHeaderView *columns, const QString &name, QWidget *page);
    // The selected row of the search list, or -1.
    int selectedSearchRow() const;

    ResultsPaneHost &m_main;
    QPushButton *m_butCloseSearch;
    QTabWidget *m_pageInfo;
    QTableView *m_listResults;
    TSearchResultsModel *m_searchResults;
    QTreeWidget *m_listTidy;
    QMenu *m_popResults;
    QMenu *m_popTidy;
    QAction *m_actionGoToResult;
    QAction *m_actionClearResults;
    QAction *m_actionGoToTidyLine;
    QAction *m_actionClearTidy;
    QAction *m_actionShowTidyOutput;
    QAction *m_actionResultVisible;
    int m_tag = 0;
    int m_startHeight = 0;
};

} // namespace qv
