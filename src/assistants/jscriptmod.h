#pragma once
// TJScriptMod, the script assistants' launchers: each runs its dialog owned by
// the context's owner and returns the text its memo showed when OK was
// pressed, "" when cancelled. Stateless: nothing to create or free.
#include "assistants/assistantdialog.h"

namespace qv::assistants {

class TJScriptMod
{
public:
    static QString GetFunctionCode(const AssistantContext &context);
    static QString GetArrayCode(const AssistantContext &context);
    // The conditional's indentation is context.style.IndentText.
    static QString GetConditionCode(const AssistantContext &context);
    static QString GetLoopCode(const AssistantContext &context);
};

} // namespace qv::assistants
