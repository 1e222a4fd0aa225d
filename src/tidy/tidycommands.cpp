#include "tidy/tidycommands.h"

#include "platform/mainwindowservices.h"
#include "tidy/datatidy.h"
#include "tidy/frmtidyfile.h"

namespace qv::tidy {

void ActionTidyExecute(TDataTidy &tidy, MainWindowServices &main)
{
    if (tidy.IsRunning() || !main.HasDocument())
        return;
    tidy.RunTidyScan(main.CurrentDocumentName());
    tidy.ShowScanResult();
}

void ActionFullTidyExecute(TDataTidy &tidy, MainWindowServices &main)
{
    if (tidy.IsRunning() || !main.HasDocument())
        return;
    const QString documentName = main.CurrentDocumentName();
    TfrmTidyFile dialog(main.dialogParent());
    dialog.setProposedName(TDataTidy::TidyOutputName(documentName));
    dialog.exec();
    if (dialog.Cancelled())
        return;
    tidy.RunTidyToFile(documentName, dialog.OutputFileName());
    tidy.ShowToFileResult();
}

} // namespace qv::tidy
