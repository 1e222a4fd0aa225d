#pragma once
// Which characters are blanks and which make words, for every part of the
// program that asks: the editor's word moves, double click, indenting and
// wrapping, and whole-word search. One rule, so that a word the editor
// selects is a word that Find counts as whole.
//
// Word characters are letters, digits, combining marks (they belong to the
// letter before them) and "_", judged by code point: a letter outside the
// Basic Multilingual Plane is a word character, not two halves of nothing.
#include <QChar>
#include <QStringView>

namespace qv {

// A blank: space or tab, the characters indents are made of and rows wrap at.
inline bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t';
}
inline bool isBlank(QChar c)
{
    return isBlank(char32_t(c.unicode()));
}

bool isWordChar(char32_t codePoint);

// The same over ASCII text, as the search reads lines it kept as ASCII:
// letters, digits and "_" (the only word characters below 0x80).
inline bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The code point that starts at index of text, and the one that ends just
// before index; a surrogate pair is read whole, a lone half as itself, and
// outside the text 0.
char32_t codePointAt(QStringView text, qsizetype index);
char32_t codePointBefore(QStringView text, qsizetype index);

} // namespace qv
