#pragma once
// The start positions of consecutive parts of a text (its lines, its chunks),
// kept under edits at a cost that does not grow with the number of parts
// when edits stay near each other.
//
// An edit in part p moves the start of every later part. Rather than adding
// the change to all of them, the starts after a "step" part carry a pending
// shift: a further edit at or after the step moves the step forward over the
// parts in between (the distance between two edits, not the rest of the
// text); a nearby edit before it moves the step back the same way. Only an
// edit far before the step settles the pending shift across the starts up
// to the old step.
//
// The places are columns or lines (int), or pixels (double: where the
// blocks of a long line start across the screen).
#include "text/gapvector.h"

#include <algorithm>

namespace qv {

template <typename V>
class BasicPartitionStarts
{
public:
    // One part starting at 0 and ending at 0.
    BasicPartitionStarts() { reset(); }

    void reset()
    {
        m_starts.clear();
        m_starts.push_back(0);
        m_starts.push_back(0);
        m_stepPart = 0;
        m_stepShift = 0;
    }

    int partCount() const { return int(m_starts.size()) - 1; }
    // Where part starts; partCount() gives the end of the whole text.
    V startOf(int part) const
    {
        const V start = m_starts[std::size_t(part)];
        return part > m_stepPart ? start + m_stepShift : start;
    }
    // The part holding position: the last whose start is at or before it
    // (a position at the very end belongs to the last part).
    int partOf(V position) const
    {
        int low = 0;
        int high = partCount() - 1;
        if (position >= startOf(high))
            return high;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (startOf(middle) <= position)
                low = middle;
            else
                high = middle - 1;
        }
        return low;
    }

    // The text in part grew (or shrank, delta < 0) by delta: later parts move.
    void shiftAfter(int part, V delta)
    {
        if (delta == 0)
            return;
        if (m_stepShift == 0) {
            m_stepPart = part;
        } else if (part >= m_stepPart) {
            stepTo(part);
        } else if (m_stepPart - part < partCount() / 10 + 64) {
            // Back over the few parts between: they lose the pending shift.
            m_starts.addToRange(std::size_t(part) + 1, std::size_t(m_stepPart) + 1, -m_stepShift);
            m_stepPart = part;
        } else {
            settle();
            m_stepPart = part;
        }
        m_stepShift += delta;
    }

    // A new part begins at position, right after part - 1.
    void insertPart(int part, V position)
    {
        if (m_stepPart < part)
            stepTo(part);
        // At or before the step: stored as it is.
        m_starts.insert(std::size_t(part), position);
        ++m_stepPart;
    }
    // Parts part .. part + count - 1 join the part before them.
    void removeParts(int part, int count)
    {
        if (count <= 0)
            return;
        if (m_stepPart < part + count - 1)
            stepTo(part + count - 1);
        m_starts.erase(std::size_t(part), std::size_t(count));
        m_stepPart -= count;
    }

    void reserve(int parts) { m_starts.reserve(std::size_t(parts) + 1); }

    // Whether the first part starts at 0, no start lies before the one
    // before it, and the step is one of the parts. All of them: O(parts).
    bool invariantsHold() const
    {
        if (m_starts.size() < 2 || startOf(0) != 0 || m_stepPart < 0 || m_stepPart > partCount())
            return false;
        for (int part = 0; part < partCount(); ++part) {
            if (startOf(part) > startOf(part + 1))
                return false;
        }
        return true;
    }
    // The same around one part only (from the part before it to the one
    // after it), for a check after each change that costs no more than it.
    bool orderedAround(int part) const
    {
        if (m_starts.size() < 2 || startOf(0) != 0 || m_stepPart < 0 || m_stepPart > partCount())
            return false;
        const int last = std::min(part + 1, partCount() - 1);
        for (int p = std::max(part - 1, 0); p <= last; ++p) {
            if (startOf(p) > startOf(p + 1))
                return false;
        }
        return true;
    }
    void shrinkToFit() { m_starts.shrinkToFit(); }
    std::size_t bytesUsed() const { return m_starts.capacity() * sizeof(V); }

private:
    // Moves the step forward to part, shifting the starts passed over.
    void stepTo(int part)
    {
        m_starts.addToRange(std::size_t(m_stepPart) + 1, std::size_t(part) + 1, m_stepShift);
        m_stepPart = part;
    }
    void settle()
    {
        if (m_stepShift != 0)
            stepTo(partCount());
        m_stepShift = 0;
        m_stepPart = partCount();
    }

    // partCount() + 1 entries: the start of every part, then the end.
    GapVector<V> m_starts;
    // Starts after m_stepPart lack m_stepShift.
    int m_stepPart = 0;
    V m_stepShift = 0;
};

using PartitionStarts = BasicPartitionStarts<int>;

} // namespace qv
