#pragma once
// What find, replace and find in files may ask of the main window: the
// current document's text source and selection, the files to search, the
// search results list and the stored histories of the search boxes. The window implements it through a small adapter;
// tests pass a fake. Positions count a line break as one character.
#include "search/searchresultrows.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace qv {
class TEasyEditSource;
}

namespace qv::search {

class SearchHost
{
public:
    virtual ~SearchHost() = default;

    virtual QWidget *dialogParent() = 0;
    // The current document's text source, where searching and replacing
    // work; nullptr while no document is open.
    virtual TEasyEditSource *CurrentSource() = 0;
    // The current editor's selection (length 0: the caret).
    virtual int SelectionStart() = 0;
    virtual int SelectionLength() = 0;
    // Selects in the current editor, scrolls it into view and focuses it.
    virtual void Select(int start, int length) = 0;

    // Find in files: the full names of the open documents (tab order), the
    // open project's searchable files, and a folder the user browses to ("" on
    // cancel).
    virtual QStringList OpenDocumentNames() = 0;
    virtual bool ProjectOpen() = 0;
    virtual QStringList ProjectSearchFiles() = 0;
    virtual QString BrowseForFolder(const QString &startFolder, const QString &title) = 0;
    // Where a folder search starts: the open project's root folder, else the
    // projects folder.
    virtual QString DefaultSearchFolder() = 0;

    // The history lists of the search text boxes, by their stored names
    // ("QVX Find History", ...), newest first.
    virtual QStringList LoadHistory(const QString &name) = 0;
    virtual void SaveHistory(const QString &name, const QStringList &entries) = 0;

    // The search results list (lines and columns from 0); rows are added in
    // batches, and all of them show once ShowSearchResults is called.
    virtual void ClearSearchResults() = 0;
    virtual void AddSearchResults(const TSearchResultRows &rows) = 0;
    virtual void ShowSearchResults() = 0;
};

} // namespace qv::search
