#pragma once
// Small types that several subsystems share.
#include <QString>

namespace qv {

enum class DocumentKind { Html = 0, Script = 1, Css = 2 };

enum class FileDialogKind { Project = 0, Image = 1, Html = 2, Any = 3, Script = 4, Css = 5, Cgi = 6 };

// Project file groups, in the order of the main window's add-file commands.
enum class FileCategory { Html = 0, Images = 1, Other = 2, JavaScript = 3, StyleSheets = 4, Cgi = 5 };

// The upper-cased extension (from the last dot on, dot included) of a file
// name; empty when the name has none. A dot inside a folder name does not count.
QString upperExtension(const QString &fileName);
// The five extensions that make a document HTML for the commands.
bool isHtmlExtension(const QString &fileName);
bool isCssExtension(const QString &fileName);
bool isScriptExtension(const QString &fileName);
// The highlighting kind: ".js" Script, ".css" Css, anything else Html.
DocumentKind documentKindOf(const QString &fileName);
// The save dialog's kind for a document: HTML extensions Html, ".js" Script,
// ".css" Css, anything else Any.
FileDialogKind saveKindOf(const QString &fileName);

} // namespace qv
