#pragma once
// The tags that the file services build from the import dialogs' choices,
// and those dialogs' own rules. The file services copy the chosen file into
// the project first; the address is the copy's.
#include "assistants/generators/inputproblem.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qv::assistants {

// <link href="ADDRESS" rel="stylesheet" type="text/css" />, always with the
// XHTML end.
QString importStyleSheetTagText(const QString &address);
// <script language="LANGUAGE" src="ADDRESS" type="text/javascript"></script>;
// the type stays text/javascript whatever the language.
QString importScriptTagText(const QString &language, const QString &address);

// ComboLang's entries, "JavaScript" first (selected when built).
QStringList scriptLanguages();

struct ImportScriptOptions
{
    QString ScriptFile;                                  // the file browsed with Button3 (typing into EditFile counts for nothing)
    QString ScriptLanguage = QStringLiteral("JavaScript"); // ComboLang's entry

    friend bool operator==(const ImportScriptOptions &, const ImportScriptOptions &) = default;
};

struct ImportStyleSheetOptions
{
    QString StyleSheetFile; // the file browsed with Button3

    friend bool operator==(const ImportStyleSheetOptions &, const ImportStyleSheetOptions &) = default;
};

// OK needs a browsed file.
std::optional<InputProblem> checkImportScript(const ImportScriptOptions &options);
std::optional<InputProblem> checkImportStyleSheet(const ImportStyleSheetOptions &options);

} // namespace qv::assistants
