#pragma once
// The new page that the "Basic Page Wizard" writes: its skeleton text and
// the wizard's choices. Writing the file and opening it belong to the caller.
#include "assistants/generators/inputproblem.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qv::assistants {

// What the page is built from (everything but the file name).
struct HtmlPageOptions
{
    QString DocTypeLine;
    QString MetaLine;
    QString Title;
    QString BaseHref; // "" writes no base line

    friend bool operator==(const HtmlPageOptions &, const HtmlPageOptions &) = default;
};

// The file's whole text, CRLF after every line, the last one included: the
// DOCTYPE line, <html>, <head>, the meta line, the Generator meta line, the
// base line when BaseHref is not empty, the title line, </head>, <body>,
// three empty lines, </body>, </html>. Nothing is escaped; empty elements of
// its own always end with " />".
QString htmlPageText(const HtmlPageOptions &options);

// The head every page the program writes begins with, one entry per line:
// the DOCTYPE line, <html>, <head>, the meta line, the Generator meta line
// (ending with generatorEnd, " />" or ">"), the base line when BaseHref is
// not empty, the title line and </head>.
QStringList htmlPageHeadLines(const HtmlPageOptions &options, const QString &generatorEnd);

// The DOCTYPE line used until the user chooses one: HTML 4.01 Transitional
// with its system identifier.
QString defaultPageDocTypeLine();
// The meta line used until the user chooses one: the iso-8859-1
// Content-Type element with " />".
QString defaultPageMetaLine();

// The wizard's choices.
struct PageWizardOptions
{
    QString FileName;                               // full path chosen with ButBrowse
    QString DocTypeLine = defaultPageDocTypeLine(); // chosen with ButDoc
    QString MetaLine = defaultPageMetaLine();       // chosen with ButLang
    QString Title;                                  // EditTitle
    bool IncludeBase = false;                       // CheckBase
    QString Base;                                   // EditBase's text

    friend bool operator==(const PageWizardOptions &, const PageWizardOptions &) = default;
};

// The page the wizard's Finish writes: the base address only while
// CheckBase is ticked.
HtmlPageOptions pageFromWizard(const PageWizardOptions &options);
// Finish needs a file name.
std::optional<InputProblem> checkPageWizard(const PageWizardOptions &options);

} // namespace qv::assistants
