#pragma once
// The undo and redo history of one text: steps of changes, each change the
// text it took out and the text it put in at one position, and the ends of
// the lines whose breaks it took out, so undoing a step restores the text and
// its file's bytes exactly. No widget and no text of its own: the owner
// applies what a step says to its buffer.
//
// Steps: the caller says what a change is. Everything recorded between
// beginGroup and endGroup is one step; outside a group a change is a step of
// its own (a paste, a drop, a command's insertion, Replace, indent) unless it
// continues typing: characters typed one after another, Backspace after
// Backspace, Delete after Delete join the step of the typing before them at
// the same spot. A typed line break is a step of its own, and typing never
// continues a step once the text was saved after it (so undo can go back to
// exactly the saved text). A step keeps the selection a view had before it
// and the one it left, which undo and redo select again.
//
// The clean point is the step the saved text corresponds to; the text is
// modified whenever the history stands elsewhere. A change made after undoing
// past the clean point drops that point: the text stays modified until saved.
#include "text/lineends.h"
#include "text/textselection.h"

#include <QString>
#include <optional>
#include <vector>

namespace qv {

// What a change is to undo: a step of its own, or typing that continues the
// step of the typing just before it.
enum class UndoGrouping { OwnStep, ContinuesTyping };

struct UndoEdit
{
    int position = 0;
    QString removed;
    QString inserted;
    // The breaks in removed that ended their lines otherwise than the
    // document's style, by the line each ended in the text before the change.
    std::vector<LineEndException> removedEnds = {};
    friend bool operator==(const UndoEdit &, const UndoEdit &) = default;
};

// One undo step: its edits in the order they were made.
struct UndoStep
{
    std::vector<UndoEdit> edits;
    bool typing = false;
    // The selection before the step (undo selects it again) and the one it
    // left (redo selects that).
    TextSelection before;
    TextSelection after;
};

class UndoHistory
{
public:
    // A change just made to the text; before and after are the selections
    // around it.
    void record(UndoEdit change, UndoGrouping grouping, TextSelection before, TextSelection after);
    // Nests; the outermost endGroup closes the step, which leaves after
    // selected when given (else what its last change left).
    void beginGroup();
    void endGroup(std::optional<TextSelection> after = std::nullopt);
    bool inGroup() const { return m_groupDepth > 0; }
    // The next typing starts a new step (the caret moved away, say).
    void closeTyping();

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

    // Whether the history's own bookkeeping holds together: where it stands,
    // the clean point, the open group and typing. Cheap; checked after every
    // change in debug builds.
    bool invariantsHold() const;

private:
    static constexpr std::size_t NoClean = std::size_t(-1);

    bool continuesTyping(const UndoEdit &change);
    // Puts what a Backspace run took into its step, in order.
    void settleBackspaces();
    void checkInvariants() const;

    std::vector<UndoStep> m_steps;
    // Steps before m_current are done; from it on they are undone (redo).
    std::size_t m_current = 0;
    std::size_t m_clean = 0;
    int m_groupDepth = 0;
    bool m_groupOpen = false; // the current group has its step already
    bool m_typingOpen = false;
    // The open typing step: the line breaks its removed text holds (those
    // m_backspaced holds too), and what a run of Backspace took in front of
    // its removed text, last character first, with the ends of the lines
    // whose breaks went, last line first. Prepending each key's character
    // would copy the run on every key.
    int m_typingRemovedBreaks = 0;
    QString m_backspaced;
    std::vector<LineEndException> m_backspacedEnds;
};

} // namespace qv
