#pragma once
// The HTML Tidy options the program passes on every run: their settings
// names, defaults, Tidy names, the control that edits each in the options
// dialog and the items of its combo boxes. No widgets here.
#include <QString>
#include <QStringList>
#include <array>

namespace qv::tidy {

inline constexpr int TidyOptionCount = 72;
inline const QString TidyConfigSection = QStringLiteral("TidyConfig");

enum class TidyControlKind { Check, Edit, ComboEditable, ComboList, None };
enum class TidyPage { Input = 0, Output = 1, PrettyPrint = 2, Miscellaneous = 3, None = -1 };

struct TidyOption
{
    const char *valueName;   // name in the settings section ("add_xml_decl")
    const char *defaultValue;
    const char *tidyName;    // option after "--" ("add-xml-decl")
    const char *control;     // object name of its control in the options dialog, or ""
    TidyControlKind kind;
    TidyPage page;
};

// The 72 options in the order the command line sends them.
const std::array<TidyOption, TidyOptionCount> &TidyOptionTable();

// Indices into the table for the options the program treats specially.
enum TidyOptionIndex : int {
    OptAltText = 2,
    OptDoctype = 7,
    OptDropFontTags = 9,
    OptHideEndtags = 17,
    OptNewBlocklevelTags = 25,
    OptNewEmptyTags = 26,
    OptNewInlineTags = 27,
    OptNewPreTags = 28,
    OptRepeatedAttributes = 35,
    OptGnuEmacs = 41,
    OptShowErrors = 43,
    OptAccessibilityCheck = 45,
    OptIndentSpaces = 48,
    OptMarkup = 50,
    OptTabSize = 51,
    OptWrap = 52,
    OptCharEncoding = 60,
    OptInputEncoding = 61,
    OptOutputBom = 62,
    OptOutputEncoding = 63,
    OptNewline = 64,
    OptOutputFile = 66,
    OptErrorFile = 67,
    OptWriteBack = 70,
};

int tidyOptionIndex(const QString &valueName); // -1 when unknown

// The encoding names the encoding combo boxes offer, in their order.
const QStringList &TidyEncodingItems();
// The items of a combo box control (by its object name); empty for an
// editable combo without items and for other controls.
QStringList TidyComboItems(const QString &control);

// One text per table row, in table order.
using TidyOptionValues = QStringList;

// Every row at its default; outputFile and errorFile stand for the defaults of
// output_file and error_file, which depend on where the Tidy folder is.
TidyOptionValues DefaultTidyOptionValues(const QString &outputFile, const QString &errorFile);

} // namespace qv::tidy
