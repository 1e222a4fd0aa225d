#include "easyregexpr.h"

#include <array>

namespace qv::highlight {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five it leaves undefined stand for
// themselves.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A swap of the two: the character gets its byte, and the unit that the
// byte's value would be gets the character's, so that no two units share a
// code and every unit keeps one.
std::array<char16_t, 0x10000> buildCodes()
{
    std::array<char16_t, 0x10000> codes{};
    for (unsigned u = 0; u < codes.size(); ++u)
        codes[u] = static_cast<char16_t>(u);
    for (unsigned b = 0; b < 32; ++b) {
        const char16_t character = kWindows1252High[b];
        const char16_t byte = static_cast<char16_t>(0x80 + b);
        if (character == byte)
            continue;
        codes[character] = byte;
        codes[byte] = character;
    }
    return codes;
}

} // namespace

TEasyCode easyCodeOf(char16_t unit)
{
    if (unit < 0x80)
        return unit;
    static const std::array<char16_t, 0x10000> codes = buildCodes();
    return codes[unit];
}

} // namespace qv::highlight
