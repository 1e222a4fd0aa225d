#pragma once
// The rule of the "Pseudo-Classes" dialog (TfrmPsuedo): one CSS rule for a
// pseudo-class of an element or class, such as links under the mouse.
#include "assistants/generators/inputproblem.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qv::assistants {

// The items of ComboP ("Pseudo-Class:"): ":active", ":hover", ":link",
// ":visited".
const QStringList &pseudoClasses();

struct PseudoClassOptions
{
    QString EditEle = QStringLiteral("a"); // "Apply To:", the element or class
    int ComboP = 1;                        // "Pseudo-Class:", index into pseudoClasses() (":hover")
    QString EditStyle;                     // "Style Properties:", the declarations

    friend bool operator==(const PseudoClassOptions &, const PseudoClassOptions &) = default;
};

// EditEle, the pseudo-class, "{ ", EditStyle, " }" and CRLF, inputs as typed:
// "a:hover{ color:red; }\r\n". This is the text the insertion puts over the
// selection, the caret after it.
QString pseudoClassRuleText(const PseudoClassOptions &options);

// OK looks at "Apply To:" first, then at "Style Properties:".
std::optional<InputProblem> checkPseudoClass(const PseudoClassOptions &options);

} // namespace qv::assistants
