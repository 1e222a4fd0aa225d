/*
 * Turns an OutputStyle into the two pieces that generators place between attributes and at the end
 * of empty elements.
 */
#include "assistants/generators/outputstyle.h"

namespace qv::assistants {

QString attributeSeparator(const OutputStyle &style)
{
    return style.WrapAttributes ? kCrlf + style.IndentText : QStringLiteral(" ");
}

QString emptyElementEnd(const OutputStyle &style)
{
    return style.XhtmlMode ? QStringLiteral(" />") : QStringLiteral(">");
}

} // namespace qv::assistants
