#pragma once
// What the matcher learns about one line, per element and text position: an
// integer per (row, position), where a row is one kind of fact about one
// element. Positions are kept by pages taken when first written, so a match
// that looks at a few places of a long line pays for those only; a new line
// forgets everything at once (a new generation), without clearing.
#include <cstdint>
#include <memory>
#include <vector>

namespace qv::highlight {

class TEasyRegMemo
{
public:
    static constexpr int kUnknown = -2;

    explicit TEasyRegMemo(int rowCount) : FRows(static_cast<std::size_t>(rowCount)) {}

    // Forgets every value. Pages are kept for the next line unless they
    // hold more than a few megabytes.
    void Reset()
    {
        ++FGeneration;
        if (FPageCount > kKeptPages) {
            for (Row &row : FRows)
                row.Pages.clear();
            FPageCount = 0;
        }
    }

    int Get(int row, int pos) const
    {
        const Row &r = FRows[static_cast<std::size_t>(row)];
        const std::size_t page = static_cast<std::size_t>(pos) >> kPageBits;
        if (page >= r.Pages.size() || r.Pages[page].Generation != FGeneration)
            return kUnknown;
        return r.Pages[page].Values[static_cast<std::size_t>(pos) & kPageMask];
    }

    void Set(int row, int pos, int value)
    {
        Row &r = FRows[static_cast<std::size_t>(row)];
        const std::size_t page = static_cast<std::size_t>(pos) >> kPageBits;
        if (page >= r.Pages.size())
            r.Pages.resize(page + 1);
        Page &p = r.Pages[page];
        if (!p.Values) {
            p.Values = std::make_unique<int[]>(kPageSize);
            ++FPageCount;
        }
        if (p.Generation != FGeneration) {
            std::fill(p.Values.get(), p.Values.get() + kPageSize, kUnknown);
            p.Generation = FGeneration;
        }
        p.Values[static_cast<std::size_t>(pos) & kPageMask] = value;
    }

    // Memory taken, for a guard against patterns with very many units.
    std::size_t Bytes() const { return FPageCount * kPageSize * sizeof(int); }

private:
    static constexpr int kPageBits = 10;
    static constexpr std::size_t kPageSize = std::size_t{1} << kPageBits;
    static constexpr std::size_t kPageMask = kPageSize - 1;
    static constexpr std::size_t kKeptPages = 1024; // 4 MB

    struct Page
    {
        std::uint64_t Generation = 0;
        std::unique_ptr<int[]> Values;
    };
    struct Row
    {
        std::vector<Page> Pages;
    };

    std::vector<Row> FRows;
    std::uint64_t FGeneration = 1;
    std::size_t FPageCount = 0;
};

} // namespace qv::highlight
