#pragma once
// Header and footer texts of a printout. A macro is a backslash followed by a
// word in square brackets ("\[page]"); names are compared without regard to
// letter case:
//   \[page]   the page's number          \[pages]  the number of pages
//   \[file]   the document's full name   \[name]   its file name alone
//   \[date]   the day of printing        \[time]   the time of printing
// A macro of another name stays as it is written.
#include <QDateTime>
#include <QString>

namespace qv {

struct PrintMacroValues
{
    QString fileName; // full name
    int page = 1;
    int pages = 1;
    QDateTime printed;
};

QString expandPrintMacros(const QString &text, const PrintMacroValues &values);
// Whether text shows the number of pages (values give the rest).
bool needsPageCount(const QString &text, const PrintMacroValues &values);

} // namespace qv
