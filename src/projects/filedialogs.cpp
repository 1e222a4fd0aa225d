/*
 * Holds the filter strings every file prompt uses and runs a kept dialog: run clamps the
 * remembered filter choice to the current filter, lets the runner show the dialog, and takes over
 * the chosen file and filter only on OK.
 */
#include "projects/filedialogs.h"

namespace qv::projects {

namespace filters {
const QString HtmlOpen = QStringLiteral(
    "All Html File Types|*.html;*.htm;*.xhtml;*.shtml;*.asp|Html Files (*.html)|*.html|Htm Files (*.htm)|*.htm|"
    "XHtml Files (*.xhtml)|*.xhtml|SHtml Files (*.shtml)|*.shtml|ASP Files (*.asp)|*.asp");
const QString HtmlSave = QStringLiteral(
    "Html Files (*.html)|*.html|Htm Files (*.htm)|*.htm|XHtml Files (*.xhtml)|*.xhtml|"
    "SHtml Files (*.shtml)|*.shtml|ASP Files (*.asp)|*.asp");
const QString AllFiles = QStringLiteral("All Files (*.*)|*.*");
const QString Script = QStringLiteral("JavaScript Files (*.js)|*.js");
const QString StyleSheet = QStringLiteral("Style Sheets (*.css)|*.css");
const QString Cgi = QStringLiteral(
    "All CGI File Types|*.cgi;*.pl;*.exe|CGI Files (*.cgi)|*.cgi|Perl Script Files (*.pl)|*.pl|"
    "CGI Executables (*.exe)|*.exe");
const QString Project = QStringLiteral("Project Files (*.prj)|*.prj");
// AllFiles is defined above in this file, so it is built before this line reads it.
const QString TextFiles = QStringLiteral("Text Files (*.txt)|*.txt|") + AllFiles;
} // namespace filters

int filterChoiceCount(const QString &filter)
{
    // Pairs are joined by bars: "Text Files (*.txt)|*.txt|All Files (*.*)|*.*" has 3 bars, so (3 +
    // 1) / 2 = 2 choices; an empty filter has none.
    return filter.isEmpty() ? 0 : (int(filter.count(QLatin1Char('|'))) + 1) / 2;
}

QString KeptFileDialog::run(const FileDialogRunner &runner)
{
    // A remembered choice beyond the new filter's pairs falls back to the first.
    if (m_request.filterIndex < 1 || m_request.filterIndex > filterChoiceCount(m_request.filter))
        m_request.filterIndex = 1;
    m_request.overwritePrompt = m_save;
    const FileDialogResult result = runner(m_save, m_request);
    if (!result.accepted || result.files.isEmpty())
        return QString();
    m_request.fileName = result.files.constFirst();
    if (result.filterIndex >= 1)
        m_request.filterIndex = result.filterIndex;
    return m_request.fileName;
}

} // namespace qv::projects
