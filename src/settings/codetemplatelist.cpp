/*
 * Keeps a copy of one file's templates and the selected row, and applies the page's edits to that
 * copy. Every change checks the row against count first. storeCode writes to whatever row is
 * selected, so after a removal nothing is stored until select runs again.
 */
#include "settings/codetemplatelist.h"

namespace qv {

QString codeTemplateDescription(const QString &typed)
{
    // For example, "  Division  " is stored as "Division ".
    return typed.trimmed() + QLatin1Char(' ');
}

CodeTemplateList::CodeTemplateList(const CodeTemplates &templates) : m_templates(templates) {}

QStringList CodeTemplateList::select(int row)
{
    m_selected = row >= 0 && row < count() ? row : -1;
    return m_selected < 0 ? QStringList() : m_templates.at(m_selected).Code;
}

void CodeTemplateList::storeCode(const QStringList &code)
{
    if (m_selected >= 0)
        m_templates[m_selected].Code = code;
}

int CodeTemplateList::add(const QString &name, const QString &typedDescription)
{
    m_templates.append({name, codeTemplateDescription(typedDescription), {}});
    m_selected = count() - 1;
    return m_selected;
}

bool CodeTemplateList::edit(int row, const QString &name, const QString &typedDescription)
{
    if (row < 0 || row >= count())
        return false;
    m_templates[row].Name = name;
    m_templates[row].Desc = codeTemplateDescription(typedDescription);
    return true;
}

bool CodeTemplateList::remove(int row)
{
    if (row < 0 || row >= count())
        return false;
    m_templates.removeAt(row);
    m_selected = -1;
    return true;
}

} // namespace qv
