/*
 * Builds the Tidy options dialog from two tables: pageLayouts says which options sit on each tab
 * and where, and TidyOptionTable gives each option's control kind, object name and Tidy name. Each
 * widget is later found again by its object name, so LoadOptions and SaveOptions walk the option
 * table row by row and reach the matching control through findChild. The constructor only builds
 * the pages and does not read the settings, so LoadOptions must run before the dialog is shown for
 * the controls to hold the stored values. m_optionValues keeps the values last read or written,
 * for options with and without a control, and is what OptionValues returns.
 */
#include "tidy/frmtidyconfig.h"

#include "platform/appfolders.h"
#include "settings/treg.h"
#include "tidy/datatidy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace qv::tidy {

namespace {

// The controls of each page by value name: columns side by side, then the
// rows that span the page below them.
struct PageLayout
{
    const char *caption;
    // Each inner list becomes one QFormLayout, and buildPages lays these out left to right.
    std::vector<std::vector<const char *>> columns;
    // Empty on three of the four pages; only a page with entries gets the extra full-width form.
    std::vector<const char *> below;
};

// Built on the first call and kept from then on. The entries are value names resolved through
// tidyOptionIndex, so each must match a name in the option table.
const std::vector<PageLayout> &pageLayouts()
{
    static const std::vector<PageLayout> pages = {
        {"Input Options",
         {{"input_xml", "assume_xml_procins", "ncr", "numeric_entities", "gnu_emacs"},
          {"quiet", "show_warnings"},
          {"input_encoding", "show_errors", "accessibility_check"}},
         {"new_blocklevel_tags", "new_empty_tags", "new_inline_tags", "new_pre_tags"}},
        {"Output Options",
         {{"add_xml_decl", "add_xml_space", "bare", "break_before_br", "clean", "drop_empty_paras",
           "drop_font_tags", "drop_proprietary_attributes", "enclose_blocktext", "enclose_text", "escape_cdata"},
          {"fix_bad_comments", "fix_uri", "hide_comments", "hide_endtags", "indent_cdata", "join_classes",
           "join_styles", "logical_emphasis", "lower_literals", "output_xhtml", "output_xml"},
          {"quote_ampersand", "quote_marks", "quote_nbsp", "replace_color", "show_body_only",
           "uppercase_attributes", "uppercase_tags", "word_2000", "alt_text", "tidy_doctype"}},
         {}},
        {"Pretty Print Options",
         {{"tidy_indent", "indent_attributes", "literal_attributes", "markup", "wrap_asp", "wrap_attributes",
           "wrap_jste", "wrap_php", "wrap_script_literals", "wrap_sections"},
          {"indent_spaces", "tab_size", "wrap", "repeated_attributes"}},
         {}},
        {"Miscellaneous",
         {{"ascii_chars", "fix_backslash", "force_output", "keep_time", "write_back", "tidy_mark"},
          {"char_encoding", "output_bom", "output_encoding", "newline"}},
         {}},
    };
    return pages;
}

// The widget is parented to the page, and its object name is the option's control name so that
// findChild can reach it later. A check box is captioned with the Tidy name itself. Kind None gets
// no widget, and null is returned.
QWidget *createControl(const TidyOption &option, QWidget *page)
{
    const QString name = QLatin1String(option.control);
    switch (option.kind) {
    case TidyControlKind::Check: {
        auto *check = new QCheckBox(QLatin1String(option.tidyName), page);
        check->setObjectName(name);
        return check;
    }
    case TidyControlKind::Edit: {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(name);
        return edit;
    }
    case TidyControlKind::ComboEditable:
    case TidyControlKind::ComboList: {
        auto *combo = new QComboBox(page);
        combo->setObjectName(name);
        // Both combo kinds share this code; only ComboEditable lets the user type a value that is
        // not in the list.
        combo->setEditable(option.kind == TidyControlKind::ComboEditable);
        // The list items are looked up by control name, not by value name.
        combo->addItems(TidyComboItems(name));
        return combo;
    }
    case TidyControlKind::None:
        break;
    }
    return nullptr;
}

// Places one control: a check box alone, any other with its "name:" label.
void addControl(QFormLayout *form, const TidyOption &option, QWidget *page)
{
    QWidget *control = createControl(option, page);
    if (option.kind == TidyControlKind::Check) {
        form->addRow(control);
        return;
    }
    auto *label = new QLabel(QLatin1String(option.tidyName) + QLatin1Char(':'), page);
    label->setBuddy(control);
    form->addRow(label, control);
}

} // namespace

TfrmTidyConfig::TfrmTidyConfig(TReg &settings, TDataTidy *module, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_module(module)
{
    setObjectName(QStringLiteral("frmTidyConfig"));
    setWindowTitle(QStringLiteral("Tidy Engine Configuration"));
    setFixedSize(529, 416);
    // The same defaults the module gives output_file and error_file.
    const QString tidyFolder = module ? module->TidyFolder() : AppFolders::tidyDir();
    m_outputFile = tidyFolder + QStringLiteral("tidyoutput.html");
    m_errorFile = tidyFolder + QStringLiteral("tidyerr.txt");
    // m_optionValues starts at the defaults, so OptionValues has a full set before LoadOptions
    // runs. The two file names are kept because LoadOptions builds the defaults again from them.
    m_optionValues = DefaultTidyOptionValues(m_outputFile, m_errorFile);

    auto *intro = new QLabel(QStringLiteral(
        "Below, you can set up the Tidy engine configuration options. These options control how the Tidy engine "
        "parses, validates, and \"Pretty Prints\" output files. To view details about the options, use the "
        "\"Help\" button at the bottom of this window."), this);
    intro->setWordWrap(true);

    m_pageTidy = new QTabWidget(this);
    m_pageTidy->setObjectName(QStringLiteral("PageTidy"));
    // The tab bar takes no keyboard focus; PageTidyChange instead moves focus onto the new page's
    // controls.
    m_pageTidy->setFocusPolicy(Qt::NoFocus);
    // Must follow the creation of m_pageTidy, since it adds the tabs. Must also precede the
    // currentChanged connection, so that adding the first tab does not call PageTidyChange during
    // construction.
    buildPages();
    connect(m_pageTidy, &QTabWidget::currentChanged, this, &TfrmTidyConfig::PageTidyChange);

    auto *restore = new QPushButton(QStringLiteral("Restore Defaults"), this);
    restore->setObjectName(QStringLiteral("Button3"));
    auto *apply = new QPushButton(QStringLiteral("Apply"), this);
    apply->setObjectName(QStringLiteral("Button1"));
    apply->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    auto *help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("Button4"));
    connect(restore, &QPushButton::clicked, this, &TfrmTidyConfig::Button3Click);
    connect(apply, &QPushButton::clicked, this, &TfrmTidyConfig::Button1Click);
    // Cancel rejects without saving anything, but a Restore Defaults pressed earlier has already
    // cleared the stored options.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TfrmTidyConfig::Button4Click);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(restore);
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_pageTidy, 1);
    layout->addLayout(buttons);
}

// For each page, the column forms go into one row, then the full-width form goes below them, then
// a stretch. Input Options, for example, gets columns of 5, 2 and 3 controls, with four tag fields
// spanning the page below.
void TfrmTidyConfig::buildPages()
{
    const auto &table = TidyOptionTable();
    for (const PageLayout &layout : pageLayouts()) {
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        auto *columns = new QHBoxLayout;
        for (const auto &column : layout.columns) {
            auto *form = new QFormLayout;
            for (const char *valueName : column)
                addControl(form, table[tidyOptionIndex(QLatin1String(valueName))], page);
            columns->addLayout(form);
        }
        pageLayout->addLayout(columns);
        if (!layout.below.empty()) {
            auto *form = new QFormLayout;
            // Fields in the lower form widen to the page's full width, not to their size hint.
            form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            for (const char *valueName : layout.below)
                addControl(form, table[tidyOptionIndex(QLatin1String(valueName))], page);
            pageLayout->addLayout(form);
        }
        // The stretch keeps the forms at the top of the tab when the page is taller than they are.
        pageLayout->addStretch(1);
        m_pageTidy->addTab(page, QLatin1String(layout.caption));
    }
}

QString TfrmTidyConfig::helpAddress()
{
    return QStringLiteral("https://api.html-tidy.org/tidy/quickref_5.6.0.html");
}

void TfrmTidyConfig::LoadOptions()
{
    const auto &table = TidyOptionTable();
    const TidyOptionValues defaults = DefaultTidyOptionValues(m_outputFile, m_errorFile);
    for (int row = 0; row < TidyOptionCount; ++row) {
        const TidyOption &option = table[row];
        // Every row is read, even those without a control. The default is used when the key is
        // absent from TidyConfigSection.
        const QString value = m_settings.ReadString(TidyConfigSection, QLatin1String(option.valueName), defaults[row]);
        m_optionValues[row] = value;
        // A row of kind None gets no lookup. Its null control fails all three casts below, so only
        // m_optionValues changes.
        QWidget *control = option.kind == TidyControlKind::None ? nullptr
                                                                 : findChild<QWidget *>(QLatin1String(option.control));
        if (auto *check = qobject_cast<QCheckBox *>(control)) {
            bool ok = false;
            // A stored " 1 " or "2" checks the box and "0" clears it. "abc" is no number, so the
            // row's default decides.
            int number = value.trimmed().toInt(&ok);
            // A value that is no number must not keep the dialog (and with it
            // "Restore Defaults") from opening.
            if (!ok)
                number = defaults[row].toInt();
            check->setChecked(number != 0);
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            edit->setText(value);
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            if (combo->isEditable()) {
                // The selection is cleared first so that no list item is left chosen. The edit
                // text then shows the stored value exactly, even when it is not one of the items.
                combo->setCurrentIndex(-1);
                combo->setEditText(value);
            } else {
                // MatchFixedString compares without case. A value that matches no item gives index
                // -1, an empty selection, and SaveOptions then writes an empty string for it.
                combo->setCurrentIndex(combo->findText(value, Qt::MatchFixedString));
            }
        }
    }
}

// Writes only the rows that have a control. Rows of kind None keep the value that LoadOptions or
// the constructor put into m_optionValues, and nothing is written for them.
void TfrmTidyConfig::SaveOptions()
{
    const auto &table = TidyOptionTable();
    for (int row = 0; row < TidyOptionCount; ++row) {
        const TidyOption &option = table[row];
        if (option.kind == TidyControlKind::None)
            continue;
        QWidget *control = findChild<QWidget *>(QLatin1String(option.control));
        QString value;
        if (auto *check = qobject_cast<QCheckBox *>(control))
            value = check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            value = edit->text();
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            value = combo->isEditable() || combo->currentIndex() >= 0 ? combo->currentText() : QString();
        m_optionValues[row] = value;
        m_settings.WriteString(TidyConfigSection, QLatin1String(option.valueName), value);
    }
}

void TfrmTidyConfig::showEvent(QShowEvent *event)
{
    // Each time the dialog is shown, it opens on the first tab.
    m_pageTidy->setCurrentIndex(0);
    QDialog::showEvent(event);
}

// Focuses the first direct child of the new page that takes tab focus and is enabled. Labels take
// no focus, so this is the first input control found.
void TfrmTidyConfig::PageTidyChange(int index)
{
    QWidget *page = m_pageTidy->widget(index);
    if (!page)
        return;
    for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled()) {
            child->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Saving must come first, because the module reloads its options from the settings store that
// SaveOptions has just written.
void TfrmTidyConfig::Button1Click()
{
    SaveOptions();
    if (m_module)
        m_module->LoadTidyOptions();
    accept();
}

// The stored options are deleted at once, so they stay deleted even if the dialog is then
// cancelled. LoadOptions then finds no keys and shows the defaults in every control.
void TfrmTidyConfig::Button3Click()
{
    m_settings.DeleteTidyConfig();
    LoadOptions();
}

// Opens the quick-reference page in the desktop's default browser.
void TfrmTidyConfig::Button4Click()
{
    QDesktopServices::openUrl(QUrl(helpAddress()));
}

} // namespace qv::tidy
