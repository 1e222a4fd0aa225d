/*
 * Carries the editor, its templates and the pending caret position across the editor's pop-up
 * events; ShowCodeTemplates() sets them, AfterInsertPopup() clears them, and events from any other
 * editor are ignored.
 */
#include "app/codetemplatepopup.h"

#include "app/editingtext.h"
#include "editor/easyedit.h"
#include "settings/editorprofile.h"

namespace qv {

void CodeTemplatePopup::ShowCodeTemplates(TEasyEdit *editor, DocumentKind kind)
{
    if (!editor)
        return;
    const CodeTemplates &templates = m_profile.templates(kind);
    if (templates.isEmpty())
        return;
    m_editor = editor;
    m_templates = templates;
    m_caretPos = -1;
    editor->showPopupList(templatePopupLines(templates));
}

void CodeTemplatePopup::PopupDropped(TEasyEdit *editor)
{
    if (editor != m_editor)
        return;
    editor->setCaretPosition(editor->selectionStart() + editor->selectionLength());
}

void CodeTemplatePopup::BeforeInsertPopup(TEasyEdit *editor, QString &text)
{
    // Emptied before the checks, so the editor inserts nothing even for an event this class
    // ignores.
    text.clear();
    const int index = editor->popupSelectedIndex();
    if (editor != m_editor || index < 0 || index >= m_templates.size())
        return;
    const TemplateInsertion insertion = templateInsertion(m_templates.at(index).Code);
    // The offset counts from the selection's start before replacing; e.g. start 40, offset 6 puts
    // the caret at 46.
    m_caretPos = editor->selectionStart() + insertion.caretOffset;
    editor->replaceSelection(insertion.text);
}

void CodeTemplatePopup::AfterInsertPopup(TEasyEdit *editor)
{
    if (editor != m_editor)
        return;
    if (m_caretPos >= 0) {
        editor->setCaretPosition(m_caretPos);
        editor->ensureCursorVisible();
    }
    m_caretPos = -1;
    m_templates.clear();
    m_editor = nullptr;
}

} // namespace qv
