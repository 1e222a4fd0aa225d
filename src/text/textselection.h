#pragma once
// A view's selection as a text source keeps it with an undo step: the caret
// and the anchor the selection was extended from, the two equal when nothing
// is selected. Positions count characters as the source does.
namespace qv {

struct TextSelection
{
    int anchor = 0;
    int caret = 0;

    static TextSelection caretAt(int position) { return {position, position}; }
    friend bool operator==(const TextSelection &, const TextSelection &) = default;
};

} // namespace qv
