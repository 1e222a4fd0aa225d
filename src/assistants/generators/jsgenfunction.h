#pragma once
// The function skeleton of the "Create Basic JavaScript Function" dialog
// (TFormCfunction).
#include "assistants/generators/inputproblem.h"

#include <QString>
#include <optional>

namespace qv::assistants {

struct JsFunctionOptions
{
    QString EditName; // "Name:"
    QString EditPar;  // "Parameters:", as typed ("a, b")

    friend bool operator==(const JsFunctionOptions &, const JsFunctionOptions &) = default;
};

// "function N(P){", an empty line and "}", each ending in CRLF. Inputs go in
// as typed.
QString jsFunctionText(const JsFunctionOptions &options);

// OK needs a name; the message box is owned by the application window.
std::optional<InputProblem> checkJsFunction(const JsFunctionOptions &options);

} // namespace qv::assistants
