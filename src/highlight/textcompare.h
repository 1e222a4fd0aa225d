#pragma once
// Name comparisons of the engine: ASCII letters without regard to case, every
// other byte as it is (names in rule scripts and style tables are ASCII).
#include <cstddef>
#include <string_view>

namespace qv::highlight {

inline unsigned char upCase(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

inline bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upCase(static_cast<unsigned char>(a[i])) != upCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace qv::highlight
