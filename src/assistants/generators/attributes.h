#pragma once
// The attribute part of a start tag as the HTML generators write it: every
// attribute as name="value" with the value as typed (nothing escaped); the
// first one stays on the tag's line after a blank, every later one follows
// attributeSeparator (a blank, or with WrapAttributes a line break and the
// indentation).
#include "assistants/generators/outputstyle.h"

#include <QString>

namespace qv::assistants {

// name="value", the value written as it stands.
QString quotedAttribute(const QString &name, const QString &value);

class AttributeList
{
public:
    explicit AttributeList(const OutputStyle &style);

    // Always written, also with an empty value.
    void add(const QString &name, const QString &value);
    // An optional attribute: left out when its value is empty.
    void addIfNotEmpty(const QString &name, const QString &value);

    bool isEmpty() const { return m_text.isEmpty(); }
    // The attributes with their separators, ready to follow "<tag".
    const QString &text() const { return m_text; }

private:
    OutputStyle m_style;
    QString m_text;
};

} // namespace qv::assistants
