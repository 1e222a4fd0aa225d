/*
 * Turns the pseudo-class dialog's three fields into one CSS rule, and checks the two text fields
 * before OK accepts them.
 */
#include "assistants/generators/pseudoclassgen.h"

#include "assistants/generators/outputstyle.h"

namespace qv::assistants {

const QStringList &pseudoClasses()
{
    static const QStringList items{QStringLiteral(":active"), QStringLiteral(":hover"), QStringLiteral(":link"),
                                   QStringLiteral(":visited")};
    return items;
}

QString pseudoClassRuleText(const PseudoClassOptions &options)
{
    const QStringList &items = pseudoClasses();
    // An index outside the list, such as -1 or 4, adds no pseudo-class: EditEle "a" then gives "a{
    // ... }".
    const QString pseudo = options.ComboP >= 0 && options.ComboP < items.size() ? items.at(options.ComboP) : QString();
    return options.EditEle + pseudo + QStringLiteral("{ ") + options.EditStyle + QStringLiteral(" }") + kCrlf;
}

std::optional<InputProblem> checkPseudoClass(const PseudoClassOptions &options)
{
    // Only emptiness is tested, so a field of blanks passes. The first empty field found decides
    // both the message and the control that gets the focus.
    if (options.EditEle.isEmpty()) {
        return InputProblem{QStringLiteral("Please enter the element or class to apply the psuedo class to."),
                            QStringLiteral("Missing Element"),
                            QStringLiteral("EditEle")};
    }
    if (options.EditStyle.isEmpty()) {
        return InputProblem{QStringLiteral("Please enter the style properties to apply to this pseudo class."),
                            QStringLiteral("Missing Style Property"),
                            QStringLiteral("EditStyle")};
    }
    return std::nullopt;
}

} // namespace qv::assistants
