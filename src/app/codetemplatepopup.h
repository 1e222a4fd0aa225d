#pragma once
// The code-template pop-up of the document editors. Ctrl+Alt+H, J or S
// opens the list of the HTML, script or style templates at the caret; the
// chosen template's code replaces the selection and the caret goes where its
// first "|" stood (the markers themselves are removed). The templates come
// from the editor profile, read when the list opens, and are held only until
// one is inserted.
#include "platform/sharedtypes.h"
#include "settings/codetemplatefile.h"

#include <QPointer>
#include <QString>

namespace qv {

class EditorProfile;
class TEasyEdit;

class CodeTemplatePopup
{
public:
    explicit CodeTemplatePopup(const EditorProfile &profile) : m_profile(profile) {}

    // Opens the list of the kind's templates at the editor's caret; a kind
    // without templates opens nothing.
    void ShowCodeTemplates(TEasyEdit *editor, DocumentKind kind);

    // The editor's events around its pop-up list.
    // The list is open: the selection collapses to its end.
    void PopupDropped(TEasyEdit *editor);
    // A template was chosen: its code replaces the selection (text is
    // emptied, so the editor inserts nothing itself).
    void BeforeInsertPopup(TEasyEdit *editor, QString &text);
    // The caret goes to the marker; the templates are let go.
    void AfterInsertPopup(TEasyEdit *editor);

    // The templates the open list offers (empty once one was inserted).
    const CodeTemplates &heldTemplates() const { return m_templates; }

private:
    const EditorProfile &m_profile;
    QPointer<TEasyEdit> m_editor;
    CodeTemplates m_templates;
    int m_caretPos = -1;
};

} // namespace qv
