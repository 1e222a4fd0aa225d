/*
 * Answers the Tidy module from the fake documents' current name and text, and counts the results
 * shown and action-state updates for the test to check.
 */
#pragma once
// The window as the Tidy module sees it, over fake documents.
#include "fakedocuments.h"
#include "tidy/tidyhost.h"

namespace qv::testing {

class FakeTidyHost : public tidy::TidyHost, public FakeDocuments
{
public:
    int tidyResultsShown = 0;
    int actionUpdates = 0;

    QWidget *dialogParent() override { return nullptr; }
    QString CurrentDocumentName() override { return current; }
    QString CurrentDocumentText() override { return documents.value(current); }
    // A current document with no recorded encoding reads as UTF-8.
    TextEncoding CurrentDocumentEncoding() override { return encodings.value(current, TextEncoding::Utf8); }
    void ShowTidyResults() override { ++tidyResultsShown; }
    bool OpenDocument(const QString &fileName) override { return open(fileName); }
    void UpdateActionStates() override { ++actionUpdates; }
};

} // namespace qv::testing
