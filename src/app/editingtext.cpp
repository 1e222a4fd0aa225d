/*
 * Text helpers for the editing commands. They turn a code template into text to insert with a
 * caret position, line up template names and descriptions for the pop-up, provide the
 * special-character list, parse a typed line number and build the scroll hint caption. Only the
 * special-character list keeps state: it is built once, on first use.
 */
#include "app/editingtext.h"

#include "text/easyeditsource.h"

#include <QRegularExpression>
#include <limits>

namespace qv {

TemplateInsertion templateInsertion(const QStringList &code)
{
    QString text;
    for (const QString &line : code)
        text += line + QStringLiteral("\r\n");
    // The first '|' marks the caret. Without one, the caret lands after the final line break. For
    // example, "<b>|</b>" gives caret 3.
    const qsizetype marker = text.indexOf(QLatin1Char('|'));
    const int caret = marker < 0 ? int(text.size()) : int(marker);
    // The offset is counted in the text with CRLF; the document holds one
    // character per line break.
    TemplateInsertion insertion;
    insertion.caretOffset = lfOffsetFromCrlf(text, caret);
    // Every '|' is removed, although only the first placed the caret.
    insertion.text = text.remove(QLatin1Char('|'));
    return insertion;
}

QStringList templatePopupLines(const CodeTemplates &templates)
{
    qsizetype width = 0;
    for (const CodeTemplate &t : templates)
        width = std::max(width, t.Name.size());
    QStringList lines;
    for (const CodeTemplate &t : templates) {
        const QString desc = t.Desc.trimmed();
        // Names are padded to the longest name plus two spaces, so descriptions line up. For
        // example, with names "a" and "table", descriptions start at column 7.
        lines << (desc.isEmpty() ? t.Name : t.Name.leftJustified(width + 2, QLatin1Char(' ')) + desc);
    }
    return lines;
}

const QList<SpecialCharacter> &specialCharacters()
{
    static const QList<SpecialCharacter> list = [] {
        QList<SpecialCharacter> entries;
        for (const char *name : {"&amp", "&nbsp", "&quot"})
            entries.append({QLatin1String(name), QLatin1String(name) + QLatin1Char(';')});
        // Codes 161 to 255 are the same characters in Windows-1252 and Latin-1.
        for (int code = 161; code <= 255; ++code)
            entries.append({QString(QChar(code)), QStringLiteral("&#%1;").arg(code)});
        return entries;
    }();
    return list;
}

std::optional<int> parseLineNumber(const QString &typed)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?)([0-9]+)\\s*$"));
    const QRegularExpressionMatch match = number.match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    const bool negative = match.captured(1) == QLatin1String("-");
    bool ok = false;
    const qlonglong value = match.captured(2).toLongLong(&ok);
    constexpr int most = std::numeric_limits<int>::max();
    // Too many digits, or a value above int's maximum, keeps the sign at the largest magnitude.
    // For example, "-99999999999" gives -2147483647.
    if (!ok || value > most)
        return negative ? -most : most;
    return negative ? -int(value) : int(value);
}

QString scrollHintText(int topLine)
{
    return QStringLiteral("Line: ") + QString::number(topLine);
}

} // namespace qv
