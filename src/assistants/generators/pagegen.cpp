/*
 * Builds the page wizard's skeleton page. htmlPageHeadLines supplies the head lines, and
 * htmlPageText appends the body and closes the document. pageFromWizard and checkPageWizard turn
 * the wizard's choices into those options.
 */
#include "assistants/generators/pagegen.h"

#include "assistants/generators/doctypegen.h"
#include "assistants/generators/metagen.h"
#include "assistants/generators/outputstyle.h"

namespace qv::assistants {

QString htmlPageText(const HtmlPageOptions &options)
{
    // Here the Generator meta line always ends with " />", whatever the XHTML setting.
    QStringList lines = htmlPageHeadLines(options, QStringLiteral(" />"));
    lines << QStringLiteral("<body>") << QString() << QString() << QString() << QStringLiteral("</body>")
          << QStringLiteral("</html>");
    // Joining with CRLF and then adding one more puts a break after "</html>" too.
    return lines.join(kCrlf) + kCrlf;
}

QStringList htmlPageHeadLines(const HtmlPageOptions &options, const QString &generatorEnd)
{
    QStringList lines{options.DocTypeLine, QStringLiteral("<html>"), QStringLiteral("<head>"), options.MetaLine,
                      QStringLiteral("<meta name=\"Generator\" content=\"Quorvane\"") + generatorEnd};
    if (!options.BaseHref.isEmpty())
        lines.append(QStringLiteral("<base href=\"") + options.BaseHref + QStringLiteral("\" />"));
    lines << QStringLiteral("<title>") + options.Title + QStringLiteral("</title>") << QStringLiteral("</head>");
    return lines;
}

QString defaultPageDocTypeLine()
{
    return docTypeLine(defaultDocType());
}

QString defaultPageMetaLine()
{
    OutputStyle xhtml;
    xhtml.XhtmlMode = true;
    // The default style has WrapAttributes off, so the element stays on one line; only its " />"
    // end comes from XhtmlMode.
    return metaElement(metaForType(MetaType::CharacterSet), xhtml);
}

HtmlPageOptions pageFromWizard(const PageWizardOptions &options)
{
    // With IncludeBase unticked, BaseHref is empty, which htmlPageHeadLines reads as no base line
    // even if Base still holds text.
    return {options.DocTypeLine, options.MetaLine, options.Title,
            options.IncludeBase ? options.Base : QString()};
}

std::optional<InputProblem> checkPageWizard(const PageWizardOptions &options)
{
    if (options.FileName.isEmpty())
        return InputProblem{
            QStringLiteral("You must select a name and directory for the file. Please go Back and do so."),
            QStringLiteral("Need Filename"), QString()};
    return std::nullopt;
}

} // namespace qv::assistants
