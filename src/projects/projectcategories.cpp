/*
 * Holds the one ordered table of the six file categories and two lookups over it, one by enum
 * value and one by section name without case. Both walk the table in order and hand out references
 * or pointers into a function-local static that lives for the rest of the program. A second part
 * maps an entry's extension to its tree icon index.
 */
#include "projects/projectcategories.h"

namespace qv::projects {

const QList<CategoryInfo> &categoriesInOrder()
{
    // Built once, on the first call, and never changed after that; the row order is the order in
    // which callers visit the categories.
    static const QList<CategoryInfo> categories = {
        {FileCategory::Html, QStringLiteral("Html"), QString(), QStringLiteral("Html")},
        {FileCategory::Images, QStringLiteral("Images"), QStringLiteral("images/"), QStringLiteral("Images")},
        {FileCategory::JavaScript, QStringLiteral("JavaScript"), QStringLiteral("js-bin/"), QStringLiteral("JavaScript")},
        {FileCategory::StyleSheets, QStringLiteral("StyleSheets"), QStringLiteral("css-bin/"), QStringLiteral("Style Sheets")},
        {FileCategory::Cgi, QStringLiteral("Cgi"), QStringLiteral("cgi-bin/"), QStringLiteral("Cgi Files")},
        {FileCategory::Other, QStringLiteral("Other"), QStringLiteral("other/"), QStringLiteral("Other")},
    };
    return categories;
}

const CategoryInfo &categoryInfo(FileCategory category)
{
    for (const CategoryInfo &info : categoriesInOrder()) {
        if (info.category == category)
            return info;
    }
    // An enum value that no row matches falls back to the Html row instead of failing.
    return categoriesInOrder().constFirst();
}

const CategoryInfo *categoryOfSection(const QString &section)
{
    for (const CategoryInfo &info : categoriesInOrder()) {
        if (info.section.compare(section, Qt::CaseInsensitive) == 0)
            return &info;
    }
    return nullptr;
}

} // namespace qv::projects

#include "projects/projectpaths.h"

namespace qv::projects {

int FileImageIndex(const QString &entry)
{
    // The comparisons below include the leading dot, for example ".htm".
    const QString ext = lowerExtension(entry);
    static const QStringList html = {QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".xhtml"),
                                     QStringLiteral(".shtml"), QStringLiteral(".asp")};
    if (html.contains(ext))
        return 1;
    if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg"))
        return 2;
    if (ext == QLatin1String(".gif"))
        return 3;
    if (ext == QLatin1String(".ico") || ext == QLatin1String(".bmp") || ext == QLatin1String(".png"))
        return 4;
    if (ext == QLatin1String(".js"))
        return 5;
    if (ext == QLatin1String(".css"))
        return 6;
    if (ext == QLatin1String(".cgi") || ext == QLatin1String(".pl") || ext == QLatin1String(".exe"))
        return 7;
    // Anything not matched above gets the generic icon 8, including an entry with no extension.
    return 8;
}

} // namespace qv::projects
