#pragma once

namespace zevrin {

// The order of the memo and archive lists. The underlying values are the indexes the preferences
// store, so the order of the values must not change.
enum class EntrySort
{
    updatedDesc,
    updatedAsc,
    titleAsc,
    titleDesc
};

// The stored index of an order.
[[nodiscard]] constexpr int entrySortIndex(EntrySort sort)
{
    return static_cast<int>(sort);
}

// A stored index read back; anything outside the known orders (missing, damaged, from a newer
// version) falls back to newest first.
[[nodiscard]] constexpr EntrySort entrySortFromIndex(int index)
{
    if (index < entrySortIndex(EntrySort::updatedDesc) || index > entrySortIndex(EntrySort::titleDesc))
        return EntrySort::updatedDesc;
    return static_cast<EntrySort>(index);
}

} // namespace zevrin
