#pragma once
// What printing (DocumentPrinting) asks of the main window.
#include <QString>

class QWidget;

namespace qv {

class TEasyEdit;

class PrintableDocumentHost
{
public:
    virtual ~PrintableDocumentHost() = default;
    // The current document's editor; nullptr when no document is open.
    virtual TEasyEdit *CurrentEditor() = 0;
    // The current document's full file name.
    virtual QString CurrentDocumentName() = 0;
    // The window that owns the dialogs.
    virtual QWidget *dialogParent() = 0;
};

} // namespace qv
