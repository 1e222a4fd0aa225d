/*
 * Each launcher builds its script dialog on the context and returns what its run gives, or "" when
 * it gives nothing. runScriptDialog holds the steps they share.
 */
#include "assistants/jscriptmod.h"

#include "assistants/frmjsarray.h"
#include "assistants/frmjscondition.h"
#include "assistants/frmjsfunction.h"
#include "assistants/frmjsloop.h"

namespace qv::assistants {

namespace {

// The dialogs set their own text (the memo's) and check.
template <typename Dialog>
QString runScriptDialog(const AssistantContext &context)
{
    Dialog dialog(context);
    // The dialog is a local, so it is destroyed as soon as its text is returned.
    return dialog.run().value_or(QString());
}

} // namespace

QString TJScriptMod::GetFunctionCode(const AssistantContext &context)
{
    return runScriptDialog<TFormCfunction>(context);
}

QString TJScriptMod::GetArrayCode(const AssistantContext &context)
{
    return runScriptDialog<TFormCArray>(context);
}

QString TJScriptMod::GetConditionCode(const AssistantContext &context)
{
    return runScriptDialog<TFormCConditional>(context);
}

QString TJScriptMod::GetLoopCode(const AssistantContext &context)
{
    return runScriptDialog<TFormCustLoop>(context);
}

} // namespace qv::assistants
