/*
 * Keeps the undo steps in one vector, with m_current dividing the done steps from the undone ones
 * and m_clean marking the index the saved text matches. record either adds to the open group's
 * step, merges into the open typing step through continuesTyping, or pushes a new step; recording
 * after an undo first cuts off the undone steps. What a Backspace run removes is gathered back to
 * front in m_backspaced. settleBackspaces prepends it to its step only before a new step, an undo,
 * a redo or a group start. undo and redo only move m_current and hand back the step for the caller
 * to apply.
 */
#include "text/undohistory.h"

#include "platform/softassert.h"

#include <algorithm>

namespace qv {

void UndoHistory::record(UndoEdit change, UndoGrouping grouping, TextSelection before, TextSelection after)
{
    // A change that neither removed nor inserted anything leaves no step, and it does not close an
    // open typing run either.
    if (change.removed.isEmpty() && change.inserted.isEmpty())
        return;
    if (canRedo()) {
        // The redo steps are about to go, and a clean point among them (an index above m_current)
        // could never be reached again, so it is dropped. A clean point exactly at m_current stays
        // valid.
        if (m_clean != NoClean && m_clean > m_current)
            m_clean = NoClean;
        m_steps.resize(m_current);
    }
    // Inside a group that already has its step, every change, typing or not, becomes one more edit
    // of that step, in the order it was made.
    if (inGroup() && m_groupOpen) {
        UndoStep &step = m_steps.back();
        step.edits.push_back(std::move(change));
        step.after = after;
        checkInvariants();
        return;
    }
    const bool typing = !inGroup() && grouping == UndoGrouping::ContinuesTyping;
    if (typing && continuesTyping(change)) {
        m_steps.back().after = after;
        checkInvariants();
        return;
    }
    // Settle before pushing: m_backspaced belongs to the current last step, and after push_back,
    // back() would name the new step instead.
    settleBackspaces();
    // A typed change that inserts a line break gets its own step and leaves typing closed, so the
    // next key starts another step.
    m_typingOpen = typing && !change.inserted.contains(u'\n');
    m_typingRemovedBreaks = m_typingOpen ? int(change.removed.count(u'\n')) : 0;
    UndoStep step;
    step.typing = typing;
    step.before = before;
    step.after = after;
    step.edits.push_back(std::move(change));
    m_steps.push_back(std::move(step));
    ++m_current;
    m_groupOpen = inGroup();
    checkInvariants();
}

// Typing joins the step before it when that step is typing that the caret
// simply carried on: appended to, or erased from the same spot either way.
bool UndoHistory::continuesTyping(const UndoEdit &change)
{
    // Being clean here means the text was saved after the last step; joining it would make undo
    // skip past the saved text.
    if (!m_typingOpen || m_current == 0 || m_current != m_steps.size() || isClean()
        || change.inserted.contains(u'\n'))
        return false;
    UndoStep &step = m_steps.back();
    if (!step.typing || step.edits.size() != 1)
        return false;
    UndoEdit &last = step.edits.front();
    // Appending: the last edit is at 10 and inserted "ab", so a key typed at 12 joins it and the
    // edit now inserts "abc". A key typed over a selection removes text and never joins.
    if (change.removed.isEmpty() && !last.inserted.isEmpty()
        && change.position == last.position + last.inserted.size()) {
        last.inserted += change.inserted;
        return true;
    }
    // Otherwise both edits must be pure removals, so a Backspace or Delete right after typed
    // characters starts a new step.
    if (!change.inserted.isEmpty() || !last.inserted.isEmpty())
        return false;
    if (change.position + change.removed.size() == last.position) {
        // Backspace: what it took goes in front of what the run took, which
        // m_backspaced collects back to front until the run is read. The
        // lines before the caret did not move, so the ends keep their lines.
        last.position = change.position;
        m_backspaced.reserve(m_backspaced.size() + change.removed.size());
        for (qsizetype i = change.removed.size(); i-- > 0;)
            m_backspaced.append(change.removed.at(i));
        m_backspacedEnds.insert(m_backspacedEnds.end(), change.removedEnds.rbegin(), change.removedEnds.rend());
    } else if (change.position == last.position) {
        // Delete: its breaks ended lines that, before the run, came after
        // those of the breaks the run took already.
        for (LineEndException end : change.removedEnds) {
            end.line += m_typingRemovedBreaks;
            last.removedEnds.push_back(end);
        }
        last.removed += change.removed;
    } else {
        return false;
    }
    m_typingRemovedBreaks += int(change.removed.count(u'\n'));
    return true;
}

void UndoHistory::settleBackspaces()
{
    if (m_backspaced.isEmpty())
        return;
    UndoEdit &edit = m_steps.back().edits.front();
    // Example: Backspace takes "c", then "b", so m_backspaced holds "cb"; reversed to "bc", it
    // goes in front of the removed text.
    std::reverse(m_backspaced.begin(), m_backspaced.end());
    edit.removed.prepend(m_backspaced);
    edit.removedEnds.insert(edit.removedEnds.begin(), m_backspacedEnds.rbegin(), m_backspacedEnds.rend());
    m_backspaced = QString();
    m_backspacedEnds = {};
}

void UndoHistory::closeTyping()
{
    settleBackspaces();
    m_typingOpen = false;
}

void UndoHistory::beginGroup()
{
    if (m_groupDepth++ == 0) {
        m_groupOpen = false;
        closeTyping();
    }
}

void UndoHistory::endGroup(std::optional<TextSelection> after)
{
    if (m_groupDepth == 0 || --m_groupDepth > 0)
        return;
    if (m_groupOpen && after)
        m_steps.back().after = *after;
    m_groupOpen = false;
    checkInvariants();
}

const UndoStep *UndoHistory::undo()
{
    if (!canUndo())
        return nullptr;
    closeTyping();
    m_groupOpen = false;
    // The returned pointer is into m_steps. The next record truncates at m_current and so destroys
    // this very step, so apply it before recording.
    const UndoStep *step = &m_steps[--m_current];
    checkInvariants();
    return step;
}

const UndoStep *UndoHistory::redo()
{
    if (!canRedo())
        return nullptr;
    closeTyping();
    m_groupOpen = false;
    const UndoStep *step = &m_steps[m_current++];
    checkInvariants();
    return step;
}

void UndoHistory::clear()
{
    m_steps.clear();
    m_current = 0;
    m_clean = 0;
    m_groupOpen = m_typingOpen = false;
    m_typingRemovedBreaks = 0;
    m_backspaced = QString();
    m_backspacedEnds = {};
}

void UndoHistory::setClean()
{
    m_clean = m_current;
}

std::size_t UndoHistory::bytesUsed() const
{
    std::size_t bytes = m_steps.capacity() * sizeof(UndoStep) + std::size_t(m_backspaced.capacity()) * sizeof(QChar)
                        + m_backspacedEnds.capacity() * sizeof(LineEndException);
    for (const UndoStep &step : m_steps) {
        bytes += step.edits.capacity() * sizeof(UndoEdit);
        for (const UndoEdit &change : step.edits)
            bytes += std::size_t(change.removed.capacity() + change.inserted.capacity()) * sizeof(QChar)
                     + change.removedEnds.capacity() * sizeof(LineEndException);
    }
    return bytes;
}

bool UndoHistory::invariantsHold() const
{
    const std::size_t steps = m_steps.size();
    const bool atTop = m_current == steps && m_current > 0;
    return m_current <= steps && (m_clean == NoClean || m_clean <= steps) && m_groupDepth >= 0
           && (!m_groupOpen || (inGroup() && atTop)) && (steps == 0 || !m_steps.back().edits.empty())
           && (!m_typingOpen || (atTop && m_steps.back().typing && m_steps.back().edits.size() == 1))
           && (m_backspaced.isEmpty() || m_typingOpen) && m_backspacedEnds.size() <= std::size_t(m_backspaced.size())
           && m_typingRemovedBreaks >= 0;
}

void UndoHistory::checkInvariants() const
{
    QV_DEBUG_CHECK(invariantsHold(), QStringLiteral("the undo history's bookkeeping disagrees with its steps"));
}

} // namespace qv
