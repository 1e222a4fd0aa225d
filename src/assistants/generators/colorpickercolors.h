#pragma once
// The colours the "Color Picker" offers: the web-safe palette `Grid` and the
// named list `NameBox`. Colours are the class library's values (0x00BBGGRR).
#include "highlight/easycolors.h"

#include <span>

namespace qv::assistants {

using highlight::TColor;

// The palette: six blocks of 6 x 6 cells, three across and two down. Green is
// the same inside a block and rises from block to block; inside a block red
// rises from top to bottom and blue from left to right, in steps of 0x33.
inline constexpr int kWebSafeColumns = 18;
inline constexpr int kWebSafeRows = 12;
inline constexpr int kWebSafeCellSize = 16;
TColor webSafeCellColor(int column, int row);

// An entry of the named list.
struct NamedColor
{
    const char *Name;
    TColor Value;
};

// The named list's 141 entries: 0 is "No Name" (white), then the CSS colour
// keywords from "AliceBlue" to "YellowGreen" without the "grey" spellings,
// capitalised word by word. Aqua and Cyan, Fuchsia and Magenta share values.
std::span<const NamedColor> namedColorEntries();
inline constexpr int kNoNameEntry = 0;

// The first entry from 1 on whose value equals color, else kNoNameEntry (so
// white is "White", #00FFFF "Aqua"). The value is compared as it stands: a
// system colour never has a name.
int namedColorIndexOf(TColor color);

} // namespace qv::assistants
