#pragma once
// What the matcher learns about one line, per element and text position: an
// integer per (row, position), where a row is one kind of fact about one
// element. A row that only ever says "failed" (a flag row) keeps a bit per
// position, the others an integer. Positions are kept by pages taken when
// first written, so a match that looks at a few places of a long line pays
// for those only; a new line forgets everything at once (a new generation),
// without clearing.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv::highlight {

class TEasyRegMemo
{
public:
    static constexpr int kUnknown = -2;
    static constexpr int kFailed = 0; // the one value a flag row holds

    // flagRows[row] true: the row holds kFailed or nothing.
    explicit TEasyRegMemo(const std::vector<bool> &flagRows) : FRows(flagRows.size())
    {
        for (std::size_t r = 0; r < flagRows.size(); ++r)
            FRows[r].Flags = flagRows[r];
    }

    // Forgets every value. Pages are kept for the next line unless they
    // hold more than a few megabytes.
    void Reset()
    {
        ++FGeneration;
        if (FBytes > kKeptBytes) {
            for (Row &row : FRows)
                row.Pages.clear();
            FBytes = 0;
        }
    }

    int Get(int row, int pos) const
    {
        const Row &r = FRows[static_cast<std::size_t>(row)];
        const std::size_t page = static_cast<std::size_t>(pos) >> kPageBits;
        if (page >= r.Pages.size() || r.Pages[page].Generation != FGeneration)
            return kUnknown;
        const std::size_t at = static_cast<std::size_t>(pos) & kPageMask;
        if (r.Flags)
            return (r.Pages[page].Bits[at >> 6] >> (at & 63)) & 1u ? kFailed : kUnknown;
        return r.Pages[page].Values[at];
    }

    void Set(int row, int pos, int value)
    {
        Row &r = FRows[static_cast<std::size_t>(row)];
        const std::size_t page = static_cast<std::size_t>(pos) >> kPageBits;
        if (page >= r.Pages.size())
            r.Pages.resize(page + 1);
        Page &p = r.Pages[page];
        if (p.Generation != FGeneration) {
            if (r.Flags) {
                if (!p.Bits) {
                    p.Bits = std::make_unique<std::uint64_t[]>(kPageSize / 64);
                    FBytes += kPageSize / 8;
                }
                std::fill(p.Bits.get(), p.Bits.get() + kPageSize / 64, std::uint64_t{0});
            } else {
                if (!p.Values) {
                    p.Values = std::make_unique<int[]>(kPageSize);
                    FBytes += kPageSize * sizeof(int);
                }
                std::fill(p.Values.get(), p.Values.get() + kPageSize, kUnknown);
            }
            p.Generation = FGeneration;
        }
        const std::size_t at = static_cast<std::size_t>(pos) & kPageMask;
        if (r.Flags)
            p.Bits[at >> 6] |= std::uint64_t{1} << (at & 63);
        else
            p.Values[at] = value;
    }

    // Memory taken, for a guard against patterns with very many units.
    std::size_t Bytes() const { return FBytes; }

private:
    static constexpr int kPageBits = 10;
    static constexpr std::size_t kPageSize = std::size_t{1} << kPageBits;
    static constexpr std::size_t kPageMask = kPageSize - 1;
    static constexpr std::size_t kKeptBytes = std::size_t{4} << 20;

    struct Page
    {
        std::uint64_t Generation = 0;
        std::unique_ptr<int[]> Values;
        std::unique_ptr<std::uint64_t[]> Bits;
    };
    struct Row
    {
        bool Flags = false;
        std::vector<Page> Pages;
    };

    std::vector<Row> FRows;
    std::uint64_t FGeneration = 1;
    std::size_t FBytes = 0;
};

} // namespace qv::highlight
