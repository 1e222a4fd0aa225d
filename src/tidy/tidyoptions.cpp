/*
 * Holds the fixed table of the 72 Tidy options, one row each. A row pairs a settings name and its
 * default with Tidy's option name, the dialog control that edits it and that control's page.
 * Callers reach rows by position through the TidyOptionIndex constants, so the row order here and
 * those constants must agree; tidyOptionIndex finds a row by settings name instead. TidyComboItems
 * supplies the choices of the combo controls named in the table. DefaultTidyOptionValues turns the
 * defaults column into one text per row.
 */
#include "tidy/tidyoptions.h"

namespace qv::tidy {

namespace {
using K = TidyControlKind;
using P = TidyPage;

// The array's size is fixed at TidyOptionCount, so an extra row fails to compile, while a missing
// row would leave a trailing element with null pointers. Inserting a row shifts every later index;
// for example, OptWrap = 52 must still land on the "wrap" row. Settings names and Tidy names
// differ in places: "tidy_doctype" is sent as "doctype" and "tidy_indent" as "indent". The
// output_file and error_file rows have no control and page None, and DefaultTidyOptionValues
// replaces their empty defaults.
const std::array<TidyOption, TidyOptionCount> kTable = {{
    {"add_xml_decl", "0", "add-xml-decl", "Check_add_xml_decl", K::Check, P::Output},
    {"add_xml_space", "0", "add-xml-space", "Check_add_xml_space", K::Check, P::Output},
    {"alt_text", "", "alt-text", "Edit_alt_text", K::Edit, P::Output},
    {"assume_xml_procins", "0", "assume-xml-procins", "Check_assume_xml_procins", K::Check, P::Input},
    {"bare", "0", "bare", "Check_bare", K::Check, P::Output},
    {"break_before_br", "0", "break-before-br", "Check_break_before_br", K::Check, P::Output},
    {"clean", "0", "clean", "Check_clean", K::Check, P::Output},
    {"tidy_doctype", "auto", "doctype", "Combo_doctype", K::ComboEditable, P::Output},
    {"drop_empty_paras", "1", "drop-empty-paras", "Check_drop_empty_paras", K::Check, P::Output},
    {"drop_font_tags", "0", "drop-font-tags", "Check_drop_font_tags", K::Check, P::Output},
    {"drop_proprietary_attributes", "0", "drop-proprietary-attributes", "Check_drop_proprietary_attributes", K::Check, P::Output},
    {"enclose_blocktext", "0", "enclose-block-text", "Check_enclose_blocktext", K::Check, P::Output},
    {"enclose_text", "0", "enclose-text", "Check_enclose_text", K::Check, P::Output},
    {"escape_cdata", "0", "escape-cdata", "Check_escape_cdata", K::Check, P::Output},
    {"fix_bad_comments", "1", "fix-bad-comments", "Check_fix_bad_comments", K::Check, P::Output},
    {"fix_uri", "1", "fix-uri", "Check_fix_uri", K::Check, P::Output},
    {"hide_comments", "0", "hide-comments", "Check_hide_comments", K::Check, P::Output},
    {"hide_endtags", "0", "hide-endtags", "Check_hide_endtags", K::Check, P::Output},
    {"indent_cdata", "0", "indent-cdata", "Check_indent_cdata", K::Check, P::Output},
    {"input_xml", "0", "input-xml", "Check_input_xml", K::Check, P::Input},
    {"join_classes", "0", "join-classes", "Check_join_classes", K::Check, P::Output},
    {"join_styles", "0", "join-styles", "Check_join_styles", K::Check, P::Output},
    {"logical_emphasis", "0", "logical-emphasis", "Check_logical_emphasis", K::Check, P::Output},
    {"lower_literals", "1", "lower-literals", "Check_lower_literals", K::Check, P::Output},
    {"ncr", "1", "ncr", "Check_ncr", K::Check, P::Input},
    {"new_blocklevel_tags", "", "new-blocklevel-tags", "Edit_new_blocklevel_tags", K::Edit, P::Input},
    {"new_empty_tags", "", "new-empty-tags", "Edit_new_empty_tags", K::Edit, P::Input},
    {"new_inline_tags", "", "new-inline-tags", "Edit_new_inline_tags", K::Edit, P::Input},
    {"new_pre_tags", "", "new-pre-tags", "Edit_new_pre_tags", K::Edit, P::Input},
    {"numeric_entities", "0", "numeric-entities", "Check_numeric_entities", K::Check, P::Input},
    {"output_xhtml", "0", "output-xhtml", "Check_output_xhtml", K::Check, P::Output},
    {"output_xml", "0", "output-xml", "Check_output_xml", K::Check, P::Output},
    {"quote_ampersand", "1", "quote-ampersand", "Check_quote_ampersand", K::Check, P::Output},
    {"quote_marks", "0", "quote-marks", "Check_quote_marks", K::Check, P::Output},
    {"quote_nbsp", "0", "quote-nbsp", "Check_quote_nbsp", K::Check, P::Output},
    {"repeated_attributes", "keep-last", "repeated-attributes", "Combo_repeated_attributes", K::ComboList, P::PrettyPrint},
    {"replace_color", "0", "replace-color", "Check_replace_color", K::Check, P::Output},
    {"show_body_only", "0", "show-body-only", "Check_show_body_only", K::Check, P::Output},
    {"uppercase_attributes", "0", "uppercase-attributes", "Check_uppercase_attributes", K::Check, P::Output},
    {"uppercase_tags", "0", "uppercase-tags", "Check_uppercase_tags", K::Check, P::Output},
    {"word_2000", "0", "word-2000", "Check_word_2000", K::Check, P::Output},
    {"gnu_emacs", "0", "gnu-emacs", "Check_gnu_emacs", K::Check, P::Input},
    {"quiet", "0", "quiet", "Check_quiet", K::Check, P::Input},
    {"show_errors", "6", "show-errors", "Combo_show_errors", K::ComboList, P::Input},
    {"show_warnings", "1", "show-warnings", "Check_show_warnings", K::Check, P::Input},
    {"accessibility_check", "0", "accessibility-check", "Combo_accessibility_check", K::ComboList, P::Input},
    {"tidy_indent", "0", "indent", "Check_indent", K::Check, P::PrettyPrint},
    {"indent_attributes", "0", "indent-attributes", "Check_indent_attributes", K::Check, P::PrettyPrint},
    {"indent_spaces", "2", "indent-spaces", "Combo_indent_spaces", K::ComboList, P::PrettyPrint},
    {"literal_attributes", "0", "literal-attributes", "Check_literal_attributes", K::Check, P::PrettyPrint},
    {"markup", "0", "markup", "Check_markup", K::Check, P::PrettyPrint},
    {"tab_size", "8", "tab-size", "Combo_tab_size", K::ComboList, P::PrettyPrint},
    {"wrap", "68", "wrap", "Combo_wrap", K::ComboEditable, P::PrettyPrint},
    {"wrap_asp", "1", "wrap-asp", "Check_wrap_asp", K::Check, P::PrettyPrint},
    {"wrap_attributes", "0", "wrap-attributes", "Check_wrap_attributes", K::Check, P::PrettyPrint},
    {"wrap_jste", "1", "wrap-jste", "Check_wrap_jste", K::Check, P::PrettyPrint},
    {"wrap_php", "1", "wrap-php", "Check_wrap_php", K::Check, P::PrettyPrint},
    {"wrap_script_literals", "0", "wrap-script-literals", "Check_wrap_script_literals", K::Check, P::PrettyPrint},
    {"wrap_sections", "1", "wrap-sections", "Check_wrap_sections", K::Check, P::PrettyPrint},
    {"ascii_chars", "1", "ascii-chars", "Check_ascii_chars", K::Check, P::Miscellaneous},
    {"char_encoding", "ascii", "char-encoding", "Combo_char_encoding", K::ComboEditable, P::Miscellaneous},
    {"input_encoding", "latin1", "input-encoding", "Combo_input_encoding", K::ComboEditable, P::Input},
    {"output_bom", "auto", "output-bom", "Combo_output_bom", K::ComboList, P::Miscellaneous},
    {"output_encoding", "ascii", "output-encoding", "Combo_output_encoding", K::ComboEditable, P::Miscellaneous},
    {"newline", "CRLF", "newline", "Combo_newline", K::ComboList, P::Miscellaneous},
    {"fix_backslash", "1", "fix-backslash", "Check_fix_backslash", K::Check, P::Miscellaneous},
    {"output_file", "", "output-file", "", K::None, P::None},
    {"error_file", "", "error-file", "", K::None, P::None},
    {"force_output", "0", "force-output", "Check_force_output", K::Check, P::Miscellaneous},
    {"keep_time", "1", "keep-time", "Check_keep_time", K::Check, P::Miscellaneous},
    {"write_back", "0", "write-back", "Check_write_back", K::Check, P::Miscellaneous},
    {"tidy_mark", "1", "tidy-mark", "Check_tidy_mark", K::Check, P::Miscellaneous},
}};

// Counts from 0 up to and including last, so numbers(3) gives "0" to "3", four items. A negative
// last gives an empty list.
QStringList numbers(int last)
{
    QStringList items;
    for (int i = 0; i <= last; ++i)
        items << QString::number(i);
    return items;
}
} // namespace

const std::array<TidyOption, TidyOptionCount> &TidyOptionTable()
{
    return kTable;
}

int tidyOptionIndex(const QString &valueName)
{
    // A linear, case-sensitive match on the settings name only: "tidy_indent" gives 46, while its
    // Tidy name "indent" gives -1.
    for (int i = 0; i < TidyOptionCount; ++i)
        if (valueName == QLatin1String(kTable[i].valueName))
            return i;
    return -1;
}

const QStringList &TidyEncodingItems()
{
    // Built once, on the first call, and returned by reference, so every caller shares this one
    // list of 14 names.
    static const QStringList items = {
        "ascii", "latin0", "latin1", "raw", "utf8", "iso2022", "mac",
        "win1252", "ibm858", "utf16", "utf16le", "utf16be", "big5", "shiftjis"};
    return items;
}

QStringList TidyComboItems(const QString &control)
{
    // For each combo that has items here, its default in the table is one of them: for example,
    // "8" for Combo_tab_size lies within 0 to 24, and "CRLF" is one of the Combo_newline items.
    if (control == QLatin1String("Combo_repeated_attributes"))
        return {"keep-last", "keep-first"};
    // Both controls offer 0 to 20, which is 21 items.
    if (control == QLatin1String("Combo_show_errors") || control == QLatin1String("Combo_indent_spaces"))
        return numbers(20);
    if (control == QLatin1String("Combo_accessibility_check"))
        return numbers(3);
    if (control == QLatin1String("Combo_tab_size"))
        return numbers(24);
    // The three encoding combos each receive a copy of the shared encoding list.
    if (control == QLatin1String("Combo_input_encoding") || control == QLatin1String("Combo_char_encoding")
        || control == QLatin1String("Combo_output_encoding"))
        return TidyEncodingItems();
    if (control == QLatin1String("Combo_output_bom"))
        return {"0", "1", "auto"};
    if (control == QLatin1String("Combo_newline"))
        return {"LF", "CRLF", "CR"};
    // The editable combos without a list of their own, Combo_doctype and Combo_wrap, end here too,
    // as do names that are not combo controls.
    return {};
}

TidyOptionValues DefaultTidyOptionValues(const QString &outputFile, const QString &errorFile)
{
    TidyOptionValues values;
    // Reserving room for every row up front avoids regrowth while appending.
    values.reserve(TidyOptionCount);
    for (const TidyOption &option : kTable)
        values << QString::fromLatin1(option.defaultValue);
    // These two rows can be assigned only after the loop has appended them, which is why their
    // empty table defaults are overwritten here.
    values[OptOutputFile] = outputFile;
    values[OptErrorFile] = errorFile;
    return values;
}

} // namespace qv::tidy
