/*
 * Reads the CSS property library through an IniFile with ";" comment lines and answers two
 * questions from it: which properties a section's grid lists, sorted without regard to case, and
 * which value editor a property's key selects. cssValueEditorOf() and splitAtBlanks() are the pure
 * rules behind both, and they work without a loaded library.
 */
#include "assistants/csslibrary.h"

#include "platform/datafiles.h"

#include <algorithm>

namespace qv::assistants {

namespace {

IniFile::Options libraryOptions()
{
    IniFile::Options options;
    // Lines beginning with ";" are comments, as in the class library's
    // in-memory INI reader.
    options.commentPrefixes = QStringLiteral(";");
    return options;
}

} // namespace

CssValueEditorSetup cssValueEditorOf(const QString &keyValue)
{
    if (keyValue == QLatin1String("ctrl_url"))
        return {CssValueEditor::Url, {}};
    if (keyValue == QLatin1String("ctrl_image"))
        return {CssValueEditor::Image, {}};
    if (keyValue == QLatin1String("ctrl_color"))
        return {CssValueEditor::Color, {}};
    // This is a prefix test, unlike the exact ones above. "ctrl_files" also yields File, while
    // "ctrl_url x" falls through to a List of "ctrl_url" and "x".
    if (keyValue.startsWith(QLatin1String("ctrl_file")))
        return {CssValueEditor::File, {}};
    if (keyValue == QLatin1String("ctrl_font"))
        return {CssValueEditor::Font, {}};
    if (keyValue.isEmpty())
        return {CssValueEditor::Text, {}};
    return {CssValueEditor::List, splitAtBlanks(keyValue)};
}

QStringList splitAtBlanks(const QString &value)
{
    QStringList words = value.split(QLatin1Char(' '));
    // QString::split always gives at least one word, so last() is safe. For example, "a  b "
    // splits into a, "", b, "" and becomes a, "", b, while an empty value gives an empty list.
    if (words.last().isEmpty())
        words.removeLast();
    return words;
}

CssPropertyLibrary::CssPropertyLibrary()
    : m_ini(libraryOptions())
{
}

bool CssPropertyLibrary::load(const QString &path)
{
    return m_ini.load(path, nullptr, MaxDataFileBytes);
}

void CssPropertyLibrary::parse(const QByteArray &bytes)
{
    m_ini.parse(bytes);
}

CssPropertyGrid CssPropertyLibrary::propertyGrid(const QString &section) const
{
    CssPropertyGrid grid;
    if (!m_ini.hasSection(section))
        return grid;
    grid.Names = splitAtBlanks(m_ini.value(section, QStringLiteral("properties")));
    // stable_sort keeps names that differ only in case in file order, so b, A, a becomes A, a, b.
    std::stable_sort(grid.Names.begin(), grid.Names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    grid.Visible = !grid.Names.isEmpty();
    return grid;
}

CssValueEditorSetup CssPropertyLibrary::valueEditor(const QString &section, const QString &property) const
{
    return cssValueEditorOf(m_ini.value(section, property));
}

} // namespace qv::assistants
