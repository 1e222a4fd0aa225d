#pragma once
// The layout values an HTML generator takes from the main window once, when
// its dialog is built; a dialog that is already open keeps them.
#include <QString>

namespace qv::assistants {

struct OutputStyle
{
    // Empty elements end with " />" instead of ">".
    bool XhtmlMode = false;
    // The first attribute stays on the tag's line; each later one begins a
    // new line: CRLF, IndentText, the attribute.
    bool WrapAttributes = false;
    // As many blanks as the indentation column.
    QString IndentText;

    friend bool operator==(const OutputStyle &, const OutputStyle &) = default;
};

// Generated text always breaks lines with CRLF.
inline const QString kCrlf = QStringLiteral("\r\n");

// What goes before every attribute but the first: a blank, or with
// WrapAttributes a line break and the indentation.
QString attributeSeparator(const OutputStyle &style);
// The end of an empty element: " />" in XHTML mode, else ">".
QString emptyElementEnd(const OutputStyle &style);

} // namespace qv::assistants
