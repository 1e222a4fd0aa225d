/*
 * Adapts TEasyEdit to InsertionTarget and applies the insertion rules through that interface.
 * applyInsertionRule reads the selection, hands it to the launcher, and by rule replaces the
 * selection and places the caret. Caret positions are computed from the selection after
 * replaceSelection, which leaves the inserted text selected.
 */
#include "app/insertionrules.h"

#include "editor/easyedit.h"

namespace qv {

int EditorInsertionTarget::selectionStart() const { return m_editor.selectionStart(); }
int EditorInsertionTarget::selectionLength() const { return m_editor.selectionLength(); }
QString EditorInsertionTarget::selectedText() const { return m_editor.selectedText(); }
void EditorInsertionTarget::replaceSelection(const QString &text) { m_editor.replaceSelection(text, true); }
void EditorInsertionTarget::setSelection(int start, int length) { m_editor.setSelection(start, length); }
void EditorInsertionTarget::focus() { m_editor.setFocus(); }

namespace {

// Right after a replacement, start plus length is the end of the inserted text: 5 characters
// inserted at 10 put the caret at 15; with nothing inserted it is the end of the old selection.
void collapseToEnd(InsertionTarget &target)
{
    target.setSelection(target.selectionStart() + target.selectionLength(), 0);
}

} // namespace

void insertAtSelection(InsertionTarget &target, const QString &text)
{
    target.replaceSelection(text);
}

void insertKeepCaret(InsertionTarget &target, const QString &text)
{
    target.replaceSelection(text);
    // The selection now starts where the inserted text starts, so a length of 0 leaves the caret
    // there.
    target.setSelection(target.selectionStart(), 0);
}

void applyInsertionRule(InsertionRule rule, InsertionTarget &target, const InsertionLauncher &launcher)
{
    // Read before the assistant runs: the tag rule puts it back after the tag.
    const QString selected = target.selectedText();
    // The launcher runs before anything changes; an empty result means cancel.
    const QString result = launcher(selected);
    switch (rule) {
    case InsertionRule::StepPast:
        if (!result.isEmpty())
            target.replaceSelection(result);
        collapseToEnd(target);
        break;
    case InsertionRule::TagBeforeSelection:
        if (!result.isEmpty())
            target.replaceSelection(result + QStringLiteral("\r\n") + selected);
        collapseToEnd(target);
        break;
    // Unlike the first two rules, this and the next two leave the editor untouched on cancel.
    case InsertionRule::CaretAtStart:
        if (!result.isEmpty())
            insertKeepCaret(target, result);
        break;
    case InsertionRule::KeepSelected:
        if (!result.isEmpty())
            insertAtSelection(target, result);
        break;
    case InsertionRule::PseudoClass:
        if (!result.isEmpty()) {
            target.replaceSelection(result);
            collapseToEnd(target);
            target.focus();
        }
        break;
    }
}

} // namespace qv
