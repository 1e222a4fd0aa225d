#pragma once
// The tag library Data/def_html.lib: an INI file with one section per tag,
// named by the tag in angle brackets ([<a>]). Its keys: noend (not 0 for an
// empty element), attribs and events (names separated by single blanks), and
// one key per attribute that chooses how its value is entered (a ctrl_ kind
// or a pick list). Read only. The section names are what the tag lists show,
// in file order; the tag assistant asks for one tag's rows and editors.
#include "assistants/generators/taggen.h"
#include "platform/inifile.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qv::assistants {

class TagLibrary
{
public:
    // Data/def_html.lib of the running program.
    static QString defaultPath();
    // The library at path; a missing or unreadable file, or one far larger
    // than a library can be (platform/datafiles.h), gives an empty one.
    static TagLibrary fromFile(const QString &path);

    bool isEmpty() const;
    // The section names, in file order, each with its angle brackets.
    QStringList tagSections() const;
    // The tag of a section (names compare without case); nothing when the
    // library has no such section.
    std::optional<TagDefinition> tag(const QString &tagSection) const;
    // How the value of one attribute of a tag is entered.
    ValueEditor valueEditor(const QString &tagSection, const QString &attribute) const;
    // The tag assistant's form for a section, with empty values.
    TagForm form(const QString &tagSection) const;

private:
    IniFile m_ini;
};

} // namespace qv::assistants
