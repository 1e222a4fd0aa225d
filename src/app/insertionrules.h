#pragma once
// How a command puts an assistant's result into the current document. All of
// the main window's insertions go through here, so the five ways of treating
// the selection are decided in one place.
#include <QString>
#include <functional>

namespace qv {

class TEasyEdit;

// What the rules need of an editor. Positions count a line break as one
// character.
class InsertionTarget
{
public:
    virtual ~InsertionTarget() = default;
    virtual int selectionStart() const = 0;
    virtual int selectionLength() const = 0;
    virtual QString selectedText() const = 0;
    // Replaces the selection (with nothing selected, inserts at the caret) by
    // text, CRLF becoming the document's line break, as one undo step, and
    // leaves the inserted text selected.
    virtual void replaceSelection(const QString &text) = 0;
    // Selects length characters from start (length 0: the caret at start).
    virtual void setSelection(int start, int length) = 0;
    virtual void focus() = 0;
};

// The rules over a TEasyEdit.
class EditorInsertionTarget : public InsertionTarget
{
public:
    explicit EditorInsertionTarget(TEasyEdit &editor) : m_editor(editor) {}
    int selectionStart() const override;
    int selectionLength() const override;
    QString selectedText() const override;
    void replaceSelection(const QString &text) override;
    void setSelection(int start, int length) override;
    void focus() override;

private:
    TEasyEdit &m_editor;
};

enum class InsertionRule {
    // Assistants that take the place of the selection (DOCTYPE, meta tag,
    // link, image, list, table, form, the script generators): a result
    // replaces the selection; in every case, cancel included, the caret ends
    // after the insertion or the former selection, nothing selected.
    StepPast,
    // Import Script File, Import Style Sheet: the tag, a line break and the
    // former selection replace the selection; the caret ends after them, or on
    // cancel at the end of the former selection.
    TagBeforeSelection,
    // The style commands: a result goes in with the caret at its start and
    // nothing selected; cancel changes nothing.
    CaretAtStart,
    // The colour command: a result goes in and stays selected; cancel changes
    // nothing.
    KeepSelected,
    // The pseudo-class command: a result goes in with the caret after it and
    // the editor focused; cancel changes nothing.
    PseudoClass,
};

// Runs an assistant and returns its text; an empty text means cancel. It is
// handed the selected text, which only some assistants use.
using InsertionLauncher = std::function<QString(const QString &selectedText)>;

void applyInsertionRule(InsertionRule rule, InsertionTarget &target, const InsertionLauncher &launcher);

// The two insertions that the main window offers to assistants as services.
// Leaves text selected.
void insertAtSelection(InsertionTarget &target, const QString &text);
// Leaves the caret at the start of text with nothing selected.
void insertKeepCaret(InsertionTarget &target, const QString &text);

} // namespace qv
