/*
 * Carries out the two Tidy commands. Each first checks that no run is pending and that a document
 * is open, then has the module run Tidy and present the result.
 */
#include "tidy/tidycommands.h"

#include "tidy/datatidy.h"
#include "tidy/frmtidyfile.h"
#include "tidy/tidyhost.h"

namespace qv::tidy {

void ActionTidyExecute(TDataTidy &tidy, TidyHost &main)
{
    if (tidy.IsRunning() || main.CurrentDocumentName().isEmpty())
        return;
    tidy.RunTidyScan(main.CurrentDocumentName());
    tidy.ShowScanResult();
}

void ActionFullTidyExecute(TDataTidy &tidy, TidyHost &main)
{
    const QString documentName = main.CurrentDocumentName();
    if (tidy.IsRunning() || documentName.isEmpty())
        return;
    TfrmTidyFile dialog(main.dialogParent());
    dialog.setProposedName(TDataTidy::TidyOutputName(documentName));
    dialog.exec();
    // Closing the dialog any way other than OK leaves Cancelled true, so nothing runs.
    if (dialog.Cancelled())
        return;
    tidy.RunTidyToFile(documentName, dialog.OutputFileName());
    tidy.ShowToFileResult();
}

} // namespace qv::tidy
