#include "settings/editorsettingsreport.h"

#include "platform/dialogservice.h"

namespace qv {

void reportEditorSettingsWrite(const EditorSettingsWrite &outcome, QWidget *owner)
{
    if (outcome.Written || !outcome.ReportNow)
        return;
    QString text = outcome.Error;
    if (!outcome.Reason.isEmpty())
        text += QStringLiteral("\n\n") + outcome.Reason;
    DialogService::messageBox(owner, text, QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
}

} // namespace qv
