/*
 * Classifies file names by their upper-cased extension. The HTML, CSS and script tests all go
 * through upperExtension, and documentKindOf and saveKindOf pick a kind by trying those tests in a
 * fixed order.
 */
#include "platform/sharedtypes.h"

#include <QStringList>

namespace qv {

QString upperExtension(const QString &fileName)
{
    // Both separators count, so in "C:\dir.x\file" the dot lies before the backslash and the name
    // gives no extension.
    const int slash = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < slash)
        return QString();
    // The dot is kept, so "page.Html" gives ".HTML".
    return fileName.mid(dot).toUpper();
}

bool isHtmlExtension(const QString &fileName)
{
    static const QStringList html = {QStringLiteral(".HTM"), QStringLiteral(".HTML"), QStringLiteral(".SHTML"),
                                     QStringLiteral(".XHTML"), QStringLiteral(".ASP")};
    return html.contains(upperExtension(fileName));
}

bool isCssExtension(const QString &fileName)
{
    return upperExtension(fileName) == QLatin1String(".CSS");
}

bool isScriptExtension(const QString &fileName)
{
    return upperExtension(fileName) == QLatin1String(".JS");
}

DocumentKind documentKindOf(const QString &fileName)
{
    if (isScriptExtension(fileName))
        return DocumentKind::Script;
    if (isCssExtension(fileName))
        return DocumentKind::Css;
    // Names with no extension, or an unknown one, fall through to Html.
    return DocumentKind::Html;
}

FileDialogKind saveKindOf(const QString &fileName)
{
    if (isHtmlExtension(fileName))
        return FileDialogKind::Html;
    if (isScriptExtension(fileName))
        return FileDialogKind::Script;
    if (isCssExtension(fileName))
        return FileDialogKind::Css;
    return FileDialogKind::Any;
}

} // namespace qv
