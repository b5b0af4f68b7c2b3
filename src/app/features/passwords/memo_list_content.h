#pragma once

#include "core/util/entry_sort.h"
#include "data/models/password_entry.h"

#include <QList>
#include <QString>

#include <optional>

namespace zevrin {

// What the memo list shows for its filters: the memos in order, the number of its count line and
// which empty state applies. Kept apart from the widgets so the rules are tested and measured
// without a window.
struct MemoListContent
{
    enum class Empty
    {
        none,
        noResults,
        noItems
    };

    QList<PasswordEntry> memos;
    int count = 0;              // the number of the count line
    bool countsResults = false; // "N results" (a query is typed) rather than "N total"
    Empty empty = Empty::none;

    struct Filters
    {
        QString query; // as typed
        std::optional<QString> categoryFilter;
        std::optional<QString> tagFilter;
        EntrySort sort = EntrySort::updatedDesc;
    };

    // `memosForList` is the vault controller's list of memos without an event date.
    [[nodiscard]] static MemoListContent compute(const QList<PasswordEntry> &memosForList, const Filters &filters);
};

} // namespace zevrin
