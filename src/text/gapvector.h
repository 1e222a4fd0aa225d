#pragma once
// A vector with a gap: insertions and removals next to the previous one cost
// only what they add or take, wherever in the vector they are, since only the
// gap moves (and only by the distance between two edits). The gap grows in
// proportion to the size, so a run of insertions at one place costs O(1)
// amortized per element. Meant for trivially copyable elements.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace qv {

template <typename T>
class GapVector
{
    static_assert(std::is_trivially_copyable_v<T>);

public:
    GapVector() = default;
    GapVector(const GapVector &) = delete;
    GapVector &operator=(const GapVector &) = delete;
    GapVector(GapVector &&other) noexcept { swap(other); }
    GapVector &operator=(GapVector &&other) noexcept
    {
        GapVector moved(std::move(other));
        swap(moved);
        return *this;
    }

    std::size_t size() const { return m_capacity - m_gapLength; }
    bool empty() const { return size() == 0; }
    // Elements plus the gap: what the vector holds in memory.
    std::size_t capacity() const { return m_capacity; }

    T operator[](std::size_t i) const
    {
        assert(i < size());
        return m_data[i < m_gapStart ? i : i + m_gapLength];
    }
    void set(std::size_t i, T value)
    {
        assert(i < size());
        m_data[i < m_gapStart ? i : i + m_gapLength] = value;
    }

    void insert(std::size_t at, const T *values, std::size_t count)
    {
        assert(at <= size());
        if (count == 0)
            return;
        makeRoom(count);
        moveGap(at);
        std::memcpy(m_data.get() + m_gapStart, values, count * sizeof(T));
        m_gapStart += count;
        m_gapLength -= count;
    }
    void insert(std::size_t at, T value) { insert(at, &value, 1); }
    void push_back(T value) { insert(size(), &value, 1); }

    void erase(std::size_t at, std::size_t count)
    {
        assert(at + count <= size());
        if (count == 0)
            return;
        // Removing at the gap's edge only widens it.
        if (at == m_gapStart) {
        } else if (at + count == m_gapStart) {
            m_gapStart = at;
        } else {
            moveGap(at);
        }
        m_gapLength += count;
    }

    // count copies of value, in one allocation.
    void assign(std::size_t count, T value)
    {
        clear();
        reserve(count);
        std::fill_n(m_data.get(), count, value);
        m_gapStart = count;
        m_gapLength = m_capacity - count;
    }

    void clear()
    {
        m_data.reset();
        m_capacity = m_gapStart = m_gapLength = 0;
    }

    // Makes room for count elements in all without growing again.
    void reserve(std::size_t count)
    {
        if (count > size())
            makeRoom(count - size(), 0);
    }

    // Adds delta to the elements from first up to (not including) last.
    template <typename D>
    void addToRange(std::size_t first, std::size_t last, D delta)
    {
        assert(first <= last && last <= size());
        const std::size_t beforeGap = std::min(last, m_gapStart);
        for (std::size_t i = first; i < beforeGap; ++i)
            m_data[i] += delta;
        for (std::size_t i = std::max(first, m_gapStart); i < last; ++i)
            m_data[i + m_gapLength] += delta;
    }

    // Gives back what the gap holds beyond a small margin.
    void shrinkToFit()
    {
        if (m_gapLength > 16)
            reallocate(size() + 16);
    }

private:
    void swap(GapVector &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_gapStart, other.m_gapStart);
        std::swap(m_gapLength, other.m_gapLength);
    }

    void moveGap(std::size_t at)
    {
        if (at == m_gapStart)
            return;
        T *d = m_data.get();
        if (at < m_gapStart)
            std::memmove(d + at + m_gapLength, d + at, (m_gapStart - at) * sizeof(T));
        else
            std::memmove(d + m_gapStart, d + m_gapStart + m_gapLength, (at - m_gapStart) * sizeof(T));
        m_gapStart = at;
    }

    // Growth by an eighth of the size keeps the slack small for large
    // vectors while runs of insertions still reallocate rarely.
    void makeRoom(std::size_t count, std::size_t slackDivisor = 8)
    {
        if (count <= m_gapLength)
            return;
        const std::size_t used = size();
        const std::size_t slack = slackDivisor ? std::max<std::size_t>(used / slackDivisor, 64) : 0;
        reallocate(used + count + slack);
    }

    void reallocate(std::size_t capacity)
    {
        const std::size_t used = size();
        assert(capacity >= used);
        std::unique_ptr<T[]> data(new T[capacity]);
        const std::size_t after = used - m_gapStart;
        if (m_gapStart)
            std::memcpy(data.get(), m_data.get(), m_gapStart * sizeof(T));
        if (after)
            std::memcpy(data.get() + capacity - after, m_data.get() + m_gapStart + m_gapLength, after * sizeof(T));
        m_data = std::move(data);
        m_gapLength = capacity - used;
        m_capacity = capacity;
    }

    std::unique_ptr<T[]> m_data;
    std::size_t m_capacity = 0;
    std::size_t m_gapStart = 0;
    std::size_t m_gapLength = 0;
};

} // namespace qv
