#include "text/undohistory.h"

namespace qv {

int UndoStep::caretAfterUndo() const
{
    return edits.empty() ? 0 : edits.front().position + int(edits.front().removed.size());
}

int UndoStep::caretAfterRedo() const
{
    return edits.empty() ? 0 : edits.back().position + int(edits.back().inserted.size());
}

void UndoHistory::record(UndoEdit change, Kind kind)
{
    if (change.removed.isEmpty() && change.inserted.isEmpty())
        return;
    if (canRedo()) {
        if (m_clean != NoClean && m_clean > m_current)
            m_clean = NoClean;
        m_steps.resize(m_current);
    }
    if (inGroup() && m_groupOpen) {
        m_steps.back().edits.push_back(std::move(change));
        return;
    }
    if (!inGroup() && kind == Kind::Typing && continuesTyping(change))
        return;
    const bool typing = !inGroup() && kind == Kind::Typing;
    m_typingOpen = typing && !change.inserted.contains(u'\n');
    UndoStep step;
    step.typing = typing;
    step.edits.push_back(std::move(change));
    m_steps.push_back(std::move(step));
    ++m_current;
    m_groupOpen = inGroup();
}

// Typing joins the step before it when that step is typing that the caret
// simply carried on: appended to, or erased from the same spot either way.
bool UndoHistory::continuesTyping(const UndoEdit &change)
{
    if (!m_typingOpen || m_current == 0 || m_current != m_steps.size() || isClean()
        || change.inserted.contains(u'\n'))
        return false;
    UndoStep &step = m_steps.back();
    if (!step.typing || step.edits.size() != 1)
        return false;
    UndoEdit &last = step.edits.front();
    if (change.removed.isEmpty() && !last.inserted.isEmpty()
        && change.position == last.position + last.inserted.size()) {
        last.inserted += change.inserted;
        return true;
    }
    if (!change.inserted.isEmpty() || !last.inserted.isEmpty())
        return false;
    if (change.position + change.removed.size() == last.position) {
        last.position = change.position;
        last.removed.prepend(change.removed);
        return true;
    }
    if (change.position == last.position) {
        last.removed += change.removed;
        return true;
    }
    return false;
}

void UndoHistory::beginGroup()
{
    if (m_groupDepth++ == 0) {
        m_groupOpen = false;
        m_typingOpen = false;
    }
}

void UndoHistory::endGroup()
{
    if (m_groupDepth > 0 && --m_groupDepth == 0)
        m_groupOpen = false;
}

const UndoStep *UndoHistory::undo()
{
    if (!canUndo())
        return nullptr;
    m_groupOpen = m_typingOpen = false;
    return &m_steps[--m_current];
}

const UndoStep *UndoHistory::redo()
{
    if (!canRedo())
        return nullptr;
    m_groupOpen = m_typingOpen = false;
    return &m_steps[m_current++];
}

void UndoHistory::clear()
{
    m_steps.clear();
    m_current = 0;
    m_clean = 0;
    m_groupOpen = m_typingOpen = false;
}

void UndoHistory::setClean()
{
    m_clean = m_current;
}

std::size_t UndoHistory::bytesUsed() const
{
    std::size_t bytes = m_steps.capacity() * sizeof(UndoStep);
    for (const UndoStep &step : m_steps) {
        bytes += step.edits.capacity() * sizeof(UndoEdit);
        for (const UndoEdit &change : step.edits)
            bytes += std::size_t(change.removed.capacity() + change.inserted.capacity()) * sizeof(QChar);
    }
    return bytes;
}

} // namespace qv
