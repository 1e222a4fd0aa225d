/*
 * Builds the link and script elements that import a style sheet or a script, gives the list of
 * script languages, and checks that each import dialog has a file. The tag builders pass the
 * address and language to quotedAttribute. The checks return a problem with an empty focus
 * control, so the focus stays where it is.
 */
#include "assistants/generators/importtags.h"

#include "assistants/generators/attributes.h"

namespace qv::assistants {

QString importStyleSheetTagText(const QString &address)
{
    // No OutputStyle is passed in, so the " />" end is written whatever the document's style.
    return QStringLiteral("<link ") + quotedAttribute(QStringLiteral("href"), address)
        + QStringLiteral(" rel=\"stylesheet\" type=\"text/css\" />");
}

QString importScriptTagText(const QString &language, const QString &address)
{
    // Attributes come in the order language, src, type, separated by single blanks. The script
    // element gets an explicit end tag rather than an empty-element end.
    return QStringLiteral("<script ") + quotedAttribute(QStringLiteral("language"), language) + QLatin1Char(' ')
        + quotedAttribute(QStringLiteral("src"), address) + QStringLiteral(" type=\"text/javascript\"></script>");
}

QStringList scriptLanguages()
{
    return {QStringLiteral("JavaScript"),    QStringLiteral("JavaScript1.1"), QStringLiteral("JavaScript1.2"),
            QStringLiteral("JavaScript1.3"), QStringLiteral("JavaScript1.4"), QStringLiteral("JavaScript1.5"),
            QStringLiteral("JavaScript1.6"), QStringLiteral("JavaScript2.0"), QStringLiteral("VBScript")};
}

std::optional<InputProblem> checkImportScript(const ImportScriptOptions &options)
{
    // Only emptiness is tested, so a name made only of blanks passes.
    if (options.ScriptFile.isEmpty())
        return InputProblem{QStringLiteral("You must select a script file to be imported."),
                            QStringLiteral("Select Script File"), QString()};
    return std::nullopt;
}

std::optional<InputProblem> checkImportStyleSheet(const ImportStyleSheetOptions &options)
{
    if (options.StyleSheetFile.isEmpty())
        return InputProblem{QStringLiteral("You must select a style sheet file to be imported."),
                            QStringLiteral("Select Style Sheet File"), QString()};
    return std::nullopt;
}

} // namespace qv::assistants
