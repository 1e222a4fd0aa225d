#pragma once
// The templates of one file as the "Code Templates" page edits them: one row
// per template, in file order, and the row whose code the template editor
// shows. No widgets: the page keeps its list and editor in step with it.
//
// Descriptions are stored trimmed with one blank appended, however they were
// typed. Deleting a row leaves no row selected, so code that the editor still
// shows can never be stored into the row that moves up into its place: the
// page selects a row again (and shows its code) before anything is stored.
#include "settings/codetemplatefile.h"

namespace qv {

// A typed description as stored: blanks around it removed, one blank after.
QString codeTemplateDescription(const QString &typed);

class CodeTemplateList
{
public:
    CodeTemplateList() = default;
    // No row selected.
    explicit CodeTemplateList(const CodeTemplates &templates);

    const CodeTemplates &templates() const { return m_templates; }
    int count() const { return int(m_templates.size()); }
    // The selected row, -1 when none.
    int selected() const { return m_selected; }

    // Selects a row (anything outside the rows selects none) and gives the
    // code the editor is to show.
    QStringList select(int row);
    // The editor's lines become the selected template's code; without a
    // selected row nothing changes.
    void storeCode(const QStringList &code);
    // Appends a template with no code and selects it; gives its row.
    int add(const QString &name, const QString &typedDescription);
    // A row's name and description; false for a row that does not exist.
    bool edit(int row, const QString &name, const QString &typedDescription);
    // Removes a row and leaves none selected; false for a row that does not
    // exist.
    bool remove(int row);

private:
    CodeTemplates m_templates;
    int m_selected = -1;
};

} // namespace qv
