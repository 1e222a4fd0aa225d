#include "assistants/taglibrary.h"

#include "platform/appfolders.h"
#include "platform/datafiles.h"

namespace qv::assistants {

QString TagLibrary::defaultPath()
{
    return AppFolders::dataDir() + QStringLiteral("def_html.lib");
}

TagLibrary TagLibrary::fromFile(const QString &path)
{
    // A missing library is no error for the user: the lists stay empty.
    TagLibrary library;
    library.m_ini.load(path, nullptr, MaxDataFileBytes);
    return library;
}

bool TagLibrary::isEmpty() const
{
    return m_ini.sections().isEmpty();
}

QStringList TagLibrary::tagSections() const
{
    return m_ini.sections();
}

std::optional<TagDefinition> TagLibrary::tag(const QString &tagSection) const
{
    if (!m_ini.hasSection(tagSection))
        return std::nullopt;
    TagDefinition definition;
    bool isNumber = false;
    const int noEnd = m_ini.value(tagSection, QStringLiteral("noend")).trimmed().toInt(&isNumber);
    definition.NoEnd = isNumber && noEnd != 0;
    definition.Attributes = tagRowNames(m_ini.value(tagSection, QStringLiteral("attribs")));
    definition.Events = tagRowNames(m_ini.value(tagSection, QStringLiteral("events")));
    return definition;
}

ValueEditor TagLibrary::valueEditor(const QString &tagSection, const QString &attribute) const
{
    // An empty attribute name (two blanks in attribs) has no key of its own.
    const QString key = attribute.isEmpty() ? QString() : m_ini.value(tagSection, attribute);
    return valueEditorFor(attribute, key);
}

TagForm TagLibrary::form(const QString &tagSection) const
{
    return tagFormFor(tagSection, tag(tagSection));
}

} // namespace qv::assistants
