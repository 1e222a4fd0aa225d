/*
 * Classifies code points as word characters, sending those below 0x80 to the inline char test so
 * ASCII follows one rule, and reads whole code points out of UTF-16 text.
 */
#include "text/charclasses.h"

namespace qv {

bool isWordChar(char32_t codePoint)
{
    if (codePoint < 0x80)
        return isWordChar(char(codePoint));
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

char32_t codePointAt(QStringView text, qsizetype index)
{
    if (index < 0 || index >= text.size())
        return 0;
    const QChar c = text[index];
    // A high half followed by a low half gives one code point, e.g. D83D DE00 gives 0x1F600; any
    // other unit is returned as itself.
    if (c.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[index + 1]);
    return c.unicode();
}

char32_t codePointBefore(QStringView text, qsizetype index)
{
    // Unlike codePointAt, index may equal text.size(), reading the last code point.
    if (index <= 0 || index > text.size())
        return 0;
    const QChar c = text[index - 1];
    if (c.isLowSurrogate() && index >= 2 && text[index - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[index - 2], c);
    return c.unicode();
}

} // namespace qv
