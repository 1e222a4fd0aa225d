/*
 * Appends each attribute to one string in call order: the first after a single blank, every later
 * one after the style's separator.
 */
#include "assistants/generators/attributes.h"

namespace qv::assistants {

QString quotedAttribute(const QString &name, const QString &value)
{
    return name + QStringLiteral("=\"") + value + QLatin1Char('"');
}

AttributeList::AttributeList(const OutputStyle &style)
    : m_style(style)
{
}

void AttributeList::add(const QString &name, const QString &value)
{
    // For example, add("a","1") followed by add("b","") gives ` a="1"`, then the separator, then
    // `b=""`.
    m_text += m_text.isEmpty() ? QStringLiteral(" ") : attributeSeparator(m_style);
    m_text += quotedAttribute(name, value);
}

void AttributeList::addIfNotEmpty(const QString &name, const QString &value)
{
    if (!value.isEmpty())
        add(name, value);
}

} // namespace qv::assistants
