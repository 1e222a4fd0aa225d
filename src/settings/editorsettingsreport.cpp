/*
 * Turns editor settings outcomes into messages for the user: a modal error box for a write that
 * failed, and notice text for a load that failed or met damaged style lines.
 */
#include "settings/editorsettingsreport.h"

#include "platform/dialogservice.h"

namespace qv {

void reportEditorSettingsWrite(const EditorSettingsWrite &outcome, QWidget *owner)
{
    // Silent on success and on repeated failures that the file object has already reported.
    if (outcome.Written || !outcome.ReportNow)
        return;
    QString text = outcome.Error;
    if (!outcome.Reason.isEmpty())
        text += QStringLiteral("\n\n") + outcome.Reason;
    DialogService::messageBox(owner, text, QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
}

QString editorSettingsReadNotice(const EditorSettingsRead &read)
{
    // A read error takes precedence over any damaged style lines.
    if (!read.Error.isEmpty())
        return QStringLiteral("The editor settings file %1 cannot be read (%2).\n\n"
                              "The editor starts with its default settings.")
            .arg(read.ReadFrom, read.Error);
    if (read.Damaged.isEmpty())
        return QString();
    QString text = QStringLiteral("Some styles of the editor settings file %1 cannot be read; "
                                  "the editor keeps its own styles in their place:\n")
                       .arg(read.ReadFrom);
    // One line per damaged entry, in the form [Section] Key=Value.
    for (const DamagedStyleLine &line : read.Damaged)
        text += QStringLiteral("\n[%1] %2=%3").arg(line.Section, line.Key, line.Value);
    return text;
}

} // namespace qv
