#pragma once
// The window as the results pane sees it, over fake documents.
#include "app/resultspanes.h"
#include "fakedocuments.h"

namespace qv::testing {

class FakeResultsHost : public ResultsPaneHost, public FakeDocuments
{
public:
    bool OpenDocument(const QString &fileName) override { return open(fileName); }
    QString CurrentDocumentName() override { return current; }
    bool SelectInCurrentEditor(int line, int column, int length) override { return select(line, column, length); }
};

} // namespace qv::testing
