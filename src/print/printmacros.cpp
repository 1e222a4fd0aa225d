/*
 * Expands the macros in a header or footer text. It searches the text with a regular expression,
 * replaces each known name with its value from PrintMacroValues, and steps over each unknown one.
 * The needsPageCount function expands the text twice, with page totals one apart, to see whether
 * the result depends on the total.
 */
#include "print/printmacros.h"

#include "highlight/easyregexpr.h"

#include <QFileInfo>
#include <QLocale>

namespace qv {

namespace {

bool macroValue(const QString &name, const PrintMacroValues &values, QString &value)
{
    // Dates and times are formatted short in the default locale.
    const QLocale locale;
    if (name.compare(QLatin1String("page"), Qt::CaseInsensitive) == 0)
        value = QString::number(values.page);
    else if (name.compare(QLatin1String("pages"), Qt::CaseInsensitive) == 0)
        value = QString::number(values.pages);
    else if (name.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
        value = values.fileName;
    else if (name.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0)
        value = QFileInfo(values.fileName).fileName();
    else if (name.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0)
        value = locale.toString(values.printed.date(), QLocale::ShortFormat);
    else if (name.compare(QLatin1String("time"), Qt::CaseInsensitive) == 0)
        value = locale.toString(values.printed.time(), QLocale::ShortFormat);
    else
        return false;
    return true;
}

} // namespace

QString expandPrintMacros(const QString &text, const PrintMacroValues &values)
{
    // A backslash, then a word in square brackets.
    static const std::string pattern = R"(\\\[[a-zA-Z_0-9]+\])";
    highlight::TEasyRegExpr macro(pattern, false);
    QString result = text;
    int column = 0;
    highlight::TEasyRegMatch match;
    while (column < result.size()
           && highlight::findInLine(macro, reinterpret_cast<const char16_t *>(result.utf16()), int(result.size()),
                                    column, true, match)
                  == highlight::TEasySearchResult::Match) {
        // The search goes on after the inserted value, so a value that
        // itself looks like a macro is never expanded.
        const QString name = result.mid(match.Column + 2, match.Length - 3);
        QString value;
        if (!macroValue(name, values, value)) {
            // An unknown macro is stepped over whole.
            column = match.Column + match.Length;
            continue;
        }
        result.replace(match.Column, match.Length, value);
        // If "\[page]" at column 5 becomes "12", the search goes on at column 7.
        column = match.Column + int(value.size());
    }
    return result;
}

bool needsPageCount(const QString &text, const PrintMacroValues &values)
{
    // Its text changes with the number of pages.
    PrintMacroValues more = values;
    // With a total of 3 and then 4, the text "\[page] of \[pages]" differs between the two
    // expansions, but "\[name]" does not.
    more.pages = values.pages + 1;
    return expandPrintMacros(text, values) != expandPrintMacros(text, more);
}

} // namespace qv
