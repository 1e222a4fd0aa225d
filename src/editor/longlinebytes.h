#pragma once
// A long line's 8-bit copy (what the lexer reads), kept in one piece with
// room at both of its ends: an edit moves the bytes on the shorter side of it
// into that room, so typing near either end of a line of megabytes moves
// only the bytes between the edit and that end. The room is made again, in
// proportion to the line, when an edit finds too little of it.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace qv {

class LongLineBytes
{
public:
    std::string_view view() const { return {m_data.data() + m_begin, m_length}; }
    std::size_t size() const { return m_length; }

    // The line is bytes (taken over).
    void assign(std::string &&bytes)
    {
        m_data = std::move(bytes);
        m_begin = 0;
        m_length = m_data.size();
    }
    void clear() { assign(std::string()); }

    // Bytes [at, at + removed) became added.
    void replace(std::size_t at, std::size_t removed, std::string_view added)
    {
        at = std::min(at, m_length);
        removed = std::min(removed, m_length - at);
        const std::size_t tail = m_length - at - removed;
        const std::size_t length = m_length - removed + added.size();
        char *data = m_data.data();
        if (at <= tail && added.size() <= m_begin + removed) {
            // The head moves into the room before it.
            const std::size_t begin = m_begin + removed - added.size();
            std::memmove(data + begin, data + m_begin, at);
            m_begin = begin;
        } else if (at > tail && m_begin + at + added.size() + tail <= m_data.size()) {
            // The tail moves into the room after it.
            const std::size_t from = m_begin + at + removed;
            std::memmove(data + m_begin + at + added.size(), data + from, tail);
        } else {
            remake(at, removed, length);
            data = m_data.data();
        }
        std::memcpy(data + m_begin + at, added.data(), added.size());
        m_length = length;
    }

private:
    // A new buffer with room at both ends, the edit's bytes left to fill.
    void remake(std::size_t at, std::size_t removed, std::size_t length)
    {
        const std::size_t room = std::max<std::size_t>(4096, length / 8);
        std::string data(room + length + room, '\0');
        const char *old = m_data.data() + m_begin;
        std::memcpy(data.data() + room, old, at);
        const std::size_t tail = m_length - at - removed;
        std::memcpy(data.data() + room + length - tail, old + at + removed, tail);
        m_data = std::move(data);
        m_begin = room;
    }

    std::string m_data;
    std::size_t m_begin = 0;
    std::size_t m_length = 0;
};

} // namespace qv
