#pragma once
// What the Tidy module and its commands may ask of the main window. The
// window implements it through a small adapter; tests pass a fake.
#include "platform/textcodec.h"

#include <QString>

class QWidget;

namespace qv::tidy {

class TidyHost
{
public:
    virtual ~TidyHost() = default;

    // The window that owns Tidy's dialogs and messages.
    virtual QWidget *dialogParent() = 0;
    // Full name of the current document; empty when none is open.
    virtual QString CurrentDocumentName() = 0;
    // The current document's text as the editor holds it (saved or not), with
    // "\n" line breaks, and the encoding its file is written in.
    virtual QString CurrentDocumentText() = 0;
    virtual TextEncoding CurrentDocumentEncoding() = 0;
    // The results pane on its "Tidy Results" page.
    virtual void ShowTidyResults() = 0;
    // Opens a file Tidy wrote in a tab (or selects the tab showing it, which
    // takes the new text when it had no changes of its own).
    virtual bool OpenDocument(const QString &fileName) = 0;
    // A run started or ended: the commands' enabling follows it.
    virtual void UpdateActionStates() = 0;
};

} // namespace qv::tidy
