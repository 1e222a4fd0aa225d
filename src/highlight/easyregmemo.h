#pragma once
// What the matcher learns about one line, per element and text position: an
// integer per (row, position), where a row is one kind of fact about one
// element. A row that only ever says "failed" (a flag row) keeps a bit per
// position, the others an integer. Positions are kept by pages taken when
// first written, so a match that looks at a few places of a long line pays
// for those only; a new line forgets everything at once (a new generation),
// without clearing. A memo that ends leaves its pages to the next one made
// on its thread: a Find builds a matcher of its own for each search, and
// fresh pages over a long line (memory the system hands out page by page)
// cost more than the walk that fills them.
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

    ~TEasyRegMemo() { ReleasePages(); }
    TEasyRegMemo(const TEasyRegMemo &) = delete;
    TEasyRegMemo &operator=(const TEasyRegMemo &) = delete;

    // Forgets every value. Pages are kept for the next line unless they
    // hold more than a few megabytes.
    void Reset()
    {
        ++FGeneration;
        if (FBytes > kKeptBytes)
            ReleasePages();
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
        // A page already in use on this line is the common case: what is
        // left inline is that test and the write.
        if (page >= r.Pages.size() || r.Pages[page].Generation != FGeneration)
            StartPage(r, page);
        Page &p = r.Pages[page];
        const std::size_t at = static_cast<std::size_t>(pos) & kPageMask;
        if (r.Flags)
            p.Bits[at >> 6] |= std::uint64_t{1} << (at & 63);
        else
            p.Values[at] = value;
    }

    // Memory taken, for a guard against patterns with very many units.
    std::size_t Bytes() const { return FBytes; }

private:
    struct Row;
    // Makes the page a blank one of this line's.
    [[gnu::noinline]] void StartPage(Row &r, std::size_t page)
    {
        if (page >= r.Pages.size())
            r.Pages.resize(page + 1);
        Page &p = r.Pages[page];
        if (r.Flags) {
            if (!p.Bits) {
                p.Bits = Take(Spare().Bits, kPageSize / 64);
                FBytes += kPageSize / 8;
            }
            std::fill(p.Bits.get(), p.Bits.get() + kPageSize / 64, std::uint64_t{0});
        } else {
            if (!p.Values) {
                p.Values = Take(Spare().Values, kPageSize);
                FBytes += kPageSize * sizeof(int);
            }
            std::fill(p.Values.get(), p.Values.get() + kPageSize, kUnknown);
        }
        p.Generation = FGeneration;
    }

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

    // The pages memos that ended left on this thread, up to kSpareBytes.
    struct SparePages
    {
        std::vector<std::unique_ptr<int[]>> Values;
        std::vector<std::unique_ptr<std::uint64_t[]>> Bits;
        std::size_t Bytes = 0;
        ~SparePages() { Gone() = true; }
    };
    static constexpr std::size_t kSpareBytes = std::size_t{64} << 20;
    // Set once the thread's spare pages are destroyed (a memo that ends
    // after that frees its own).
    static bool &Gone()
    {
        thread_local bool gone = false;
        return gone;
    }
    static SparePages &Spare()
    {
        thread_local SparePages spare;
        return spare;
    }
    template <typename T>
    static std::unique_ptr<T[]> Take(std::vector<std::unique_ptr<T[]>> &spare, std::size_t size)
    {
        if (Gone() || spare.empty())
            return std::make_unique<T[]>(size);
        std::unique_ptr<T[]> page = std::move(spare.back());
        spare.pop_back();
        Spare().Bytes -= size * sizeof(T);
        return page;
    }
    // Every page to the thread's spares while there is room, the rest freed.
    void ReleasePages()
    {
        const bool keep = !Gone();
        for (Row &row : FRows) {
            for (Page &p : row.Pages) {
                if (!keep)
                    continue;
                SparePages &spare = Spare();
                if (p.Values && spare.Bytes + kPageSize * sizeof(int) <= kSpareBytes) {
                    spare.Bytes += kPageSize * sizeof(int);
                    spare.Values.push_back(std::move(p.Values));
                }
                if (p.Bits && spare.Bytes + kPageSize / 8 <= kSpareBytes) {
                    spare.Bytes += kPageSize / 8;
                    spare.Bits.push_back(std::move(p.Bits));
                }
            }
            row.Pages.clear();
        }
        FBytes = 0;
    }

    std::vector<Row> FRows;
    std::uint64_t FGeneration = 1;
    std::size_t FBytes = 0;
};

} // namespace qv::highlight
