#pragma once
// The window as the search windows see it: one real editor on a text source
// (or no document at all), the files and folders to search, the stored
// histories in memory and the search results list as recorded rows.
#include "text/lineends.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "search/findinfiles.h"
#include "search/searchhost.h"

#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <memory>
#include <vector>

namespace qv::testing {

class FakeSearchHost : public search::SearchHost
{
public:
    FakeSearchHost() : window(std::make_unique<QWidget>()), editor(new TEasyEdit(window.get()))
    {
        window->resize(600, 400);
        editor->resize(600, 400);
    }

    // The document's text, the caret at its start, no undo step.
    void setText(const QString &text)
    {
        hasDocument = true;
        editor->source()->loadDecoded(decodeDocument(text.toUtf8()));
        editor->setCaretPosition(0);
    }
    QString text() const { return editor->source()->text(); }
    QString selectedText() const { return editor->selectedText(); }

    std::unique_ptr<QWidget> window;
    TEasyEdit *editor;
    bool hasDocument = true;
    QStringList openDocumentNames;
    bool projectOpen = false;
    QStringList projectFiles;
    QString browsedFolder; // "" cancels
    QString defaultSearchFolder;
    QMap<QString, QStringList> histories;
    std::vector<search::TSearchResultRow> rows;
    int resultsShown = 0;
    int selects = 0;
    // What listing one row costs, as a real list of many rows does.
    std::chrono::microseconds rowCost{0};

    QWidget *dialogParent() override { return window.get(); }
    TEasyEditSource *CurrentSource() override { return hasDocument ? editor->source() : nullptr; }
    int SelectionStart() override { return editor->selectionStart(); }
    int SelectionLength() override { return editor->selectionLength(); }
    void Select(int start, int length) override
    {
        ++selects;
        editor->setSelection(start, length);
    }
    QStringList OpenDocumentNames() override { return openDocumentNames; }
    bool ProjectOpen() override { return projectOpen; }
    QStringList ProjectSearchFiles() override { return projectFiles; }
    QString BrowseForFolder(const QString &, const QString &) override { return browsedFolder; }
    QString DefaultSearchFolder() override { return defaultSearchFolder; }
    QStringList LoadHistory(const QString &name) override { return histories.value(name); }
    void SaveHistory(const QString &name, const QStringList &entries) override { histories[name] = entries; }
    void ClearSearchResults() override { rows.clear(); }
    void AddSearchResults(const search::TSearchResultRows &batch) override
    {
        if (rowCost.count() > 0) {
            QElapsedTimer clock;
            clock.start();
            while (clock.nsecsElapsed() < std::chrono::nanoseconds(rowCost).count() * qint64(batch.size())) {
            }
        }
        for (const search::TSearchResultHit &hit : batch.Hits)
            rows.push_back({batch.Files.at(hit.File), hit.Line, hit.Column, hit.Length});
    }
    void ShowSearchResults() override { ++resultsShown; }
};

} // namespace qv::testing
