#pragma once
// Printing the current document: "Print" (the print dialog, then the
// printout), "Printer Setup" (the page set-up dialog) and "Print Preview"
// (the preview window, modal). The printer and the set-up chosen in it stay
// for as long as this object lives.
#include "print/printabledocumenthost.h"

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace qv {

class DocumentPrintout;
class TEasyEdit;

class DocumentPrinting
{
public:
    explicit DocumentPrinting(PrintableDocumentHost &host);
    ~DocumentPrinting();

    QPrinter &Printer() { return *m_printer; }

    void ActionPrintExecute();
    void ActionPageSetupExecute();
    void ActionPrintPreviewExecute();

    // The page set-up dialog on printer; true when the user confirmed it.
    static bool RunPrinterSetup(QPrinter &printer, QWidget *parent);
    // Whether printing on printer reaches a printer or a file.
    static bool HasDestination(const QPrinter &printer);
    // Prints printout on printer, with a progress window above parent once
    // it takes a while; a failure is told in a message. True when printed,
    // false when it failed or the user cancelled.
    static bool PrintWithProgress(DocumentPrintout &printout, QPrinter &printer, QWidget *parent);

private:
    // Names the print job after the document's file.
    void nameJob(const QString &documentName);

    PrintableDocumentHost &m_host;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace qv
