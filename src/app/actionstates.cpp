/*
 * Turns a snapshot of the window's facts into enabled states for the command table:
 * commandEnabled() applies one row's rule, and UpdateActionStates() walks every row, forcing rows
 * without a handler off and leaving rows without a decision out of the hash.
 */
#include "app/actionstates.h"

#include "app/commandtable.h"
#include "platform/sharedtypes.h"

namespace qv {

std::optional<bool> commandEnabled(const CommandEntry &row, const ActionStateInput &in)
{
    // Checked before the rule, so a NotWhileBusy row is off while busy even when its rule is Own
    // or Always.
    if ((row.flags & NotWhileBusy) && in.busy)
        return false;
    const bool html = in.hasDocument && isHtmlExtension(in.fileName);
    switch (row.enable) {
    case Enable::Own: return std::nullopt;
    case Enable::Always: return true;
    case Enable::ProjectOpen: return in.projectOpen;
    case Enable::TemplatePages: return in.projectOpen && in.templatePagesAllowed;
    case Enable::WithDocument: return in.hasDocument;
    case Enable::WithSelection: return in.hasDocument && in.canCopy;
    case Enable::CanPaste: return in.hasDocument && in.canPaste;
    case Enable::CanUndo: return in.hasDocument && in.canUndo;
    case Enable::CanRedo: return in.hasDocument && in.canRedo;
    case Enable::HasText: return in.hasDocument && in.hasText;
    case Enable::Modified: return in.hasDocument && in.modified;
    case Enable::HtmlDocument: return html;
    case Enable::HtmlOrCss: return html || (in.hasDocument && isCssExtension(in.fileName));
    case Enable::HtmlOrScript: return html || (in.hasDocument && isScriptExtension(in.fileName));
    }
    return std::nullopt;
}

ActionStates UpdateActionStates(const ActionStateInput &input, const QSet<QString> &bound)
{
    ActionStates states;
    for (const CommandEntry &row : commandTable()) {
        const QString name = QLatin1String(row.name);
        // An unbound row is set false before its rule is asked, so this overrides even Always; a
        // rule giving no value inserts nothing.
        if (!bound.contains(name))
            states.enabled.insert(name, false);
        else if (const std::optional<bool> on = commandEnabled(row, input))
            states.enabled.insert(name, *on);
    }
    states.externalBrowsers = input.hasDocument && isHtmlExtension(input.fileName);
    return states;
}

} // namespace qv
