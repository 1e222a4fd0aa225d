#pragma once
// The undo and redo history of one text: steps of changes, each change the
// text it took out and the text it put in at one position, so undoing a step
// restores the text exactly. No widget and no text of its own: the owner
// applies what a step says to its buffer.
//
// Steps: everything recorded between beginGroup and endGroup is one step;
// outside a group each change is a step, except that typing continues the
// step of the typing before it (characters typed one after another, Backspace
// after Backspace, Delete after Delete). A typed line break is a step of its
// own, and typing never continues a step once the text was saved after it
// (so undo can go back to exactly the saved text).
//
// The clean point is the step the saved text corresponds to; the text is
// modified whenever the history stands elsewhere. A change made after undoing
// past the clean point drops that point: the text stays modified until saved.
#include <QString>
#include <vector>

namespace qv {

struct UndoEdit
{
    int position = 0;
    QString removed;
    QString inserted;
    friend bool operator==(const UndoEdit &, const UndoEdit &) = default;
};

// One undo step: its edits in the order they were made.
struct UndoStep
{
    std::vector<UndoEdit> edits;
    bool typing = false;
    // Where the caret goes once the step is undone: after what the first
    // change had taken out; once redone: after what the last one put in.
    int caretAfterUndo() const;
    int caretAfterRedo() const;
};

class UndoHistory
{
public:
    enum class Kind { Edit, Typing };

    // A change just made to the text.
    void record(UndoEdit change, Kind kind = Kind::Edit);
    // Nests; the outermost endGroup closes the step.
    void beginGroup();
    void endGroup();
    bool inGroup() const { return m_groupDepth > 0; }
    // The next typing starts a new step (the caret moved away, say).
    void closeTyping() { m_typingOpen = false; }

    bool canUndo() const { return m_current > 0; }
    bool canRedo() const { return m_current < m_steps.size(); }
    // The step to undo (apply the inverse of its edits from the last to
    // the first) or to redo (apply its edits in order), or nullptr; the
    // history moves past it.
    const UndoStep *undo();
    const UndoStep *redo();

    // Forgets every step; the text as it stands is clean.
    void clear();

    bool isClean() const { return m_clean == m_current; }
    void setClean();
    // No state of the history is clean any more.
    void setDirty() { m_clean = NoClean; }

    // Memory the recorded texts take, for measuring.
    std::size_t bytesUsed() const;

private:
    static constexpr std::size_t NoClean = std::size_t(-1);

    bool continuesTyping(const UndoEdit &change);

    std::vector<UndoStep> m_steps;
    // Steps before m_current are done; from it on they are undone (redo).
    std::size_t m_current = 0;
    std::size_t m_clean = 0;
    int m_groupDepth = 0;
    bool m_groupOpen = false; // the current group has its step already
    bool m_typingOpen = false;
};

} // namespace qv
