/*
 * Owns one high-resolution printer that keeps the user's choices for as long as this object lives,
 * and drives print, page set-up and preview for the host's current editor. Print and preview each
 * build a DocumentPrintout of the editor after naming the job. Print runs the print dialog and
 * then PrintWithProgress, which the preview window also calls for its own Print button.
 */
#include "print/documentprinting.h"

#include "print/frmprintpreview.h"
#include "print/printrender.h"
#include "print/printwait.h"
#include "platform/applicationtitle.h"
#include "platform/dialogservice.h"

#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace qv {

DocumentPrinting::DocumentPrinting(PrintableDocumentHost &host)
    : m_host(host), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setCollateCopies(true);
    // Room around the text, whatever the least margins of the printer.
    m_printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

bool DocumentPrinting::HasDestination(const QPrinter &printer)
{
    // A PDF printer has somewhere to go only once a file name is chosen; any other printer must be
    // valid.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid();
}

DocumentPrinting::~DocumentPrinting() = default;

bool DocumentPrinting::RunPrinterSetup(QPrinter &printer, QWidget *parent)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void DocumentPrinting::ActionPageSetupExecute()
{
    RunPrinterSetup(*m_printer, m_host.dialogParent());
}

void DocumentPrinting::nameJob(const QString &documentName)
{
    // The print dialog offers "<job name>.pdf" in the home folder to print
    // to: a path here would name a folder that does not exist.
    m_printer->setDocName(QFileInfo(documentName).fileName());
}

void DocumentPrinting::ActionPrintExecute()
{
    TEasyEdit *editor = m_host.CurrentEditor();
    // With no editor open the action does nothing.
    if (!editor)
        return;
    nameJob(m_host.CurrentDocumentName());
    // The printout is built before the dialog, so cancelling the dialog only drops it.
    DocumentPrintout printout(*editor, m_host.CurrentDocumentName());
    QWidget *parent = m_host.dialogParent();
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintWithProgress(printout, *m_printer, parent);
}

bool DocumentPrinting::PrintWithProgress(DocumentPrintout &printout, QPrinter &printer, QWidget *parent)
{
    bool printed = false;
    bool stopped = false;
    {
        TPrintWait wait(TPrintWait::PrintingLabel(printout.documentName()), parent);
        printed = printout.print(&printer, wait.stop());
        stopped = printout.stopped();
    }
    // A stop by the user is not a failure and gets no message. The message names the output file
    // when printing to one, otherwise the printer.
    if (!printed && !stopped) {
        DialogService::messageBox(parent,
                                  QStringLiteral("The document could not be printed on %1.")
                                      .arg(printer.outputFileName().isEmpty() ? printer.printerName()
                                                                              : printer.outputFileName()),
                                  applicationTitle(), MsgIcon::Error, BtnOk);
    }
    return printed;
}

void DocumentPrinting::ActionPrintPreviewExecute()
{
    TEasyEdit *editor = m_host.CurrentEditor();
    if (!editor)
        return;
    const QString name = m_host.CurrentDocumentName();
    nameJob(name);
    DocumentPrintout printout(*editor, name);
    TfrmPrintPreview preview(*m_printer, printout, m_host.dialogParent());
    // The preview always opens at 100 percent.
    preview.setScale(100);
    preview.setWindowTitle(QLatin1String("Print Preview - ") + name);
    // exec is modal. The printout is declared before the preview, so it outlives the window that
    // draws it.
    preview.exec();
}

} // namespace qv
