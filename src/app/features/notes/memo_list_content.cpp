/*
 * Filters and sorts by position: entryQueryOrder() yields the places of the rows in the given
 * list, and the count and empty state are then derived from those rows and the filters.
 */
#include "features/notes/memo_list_content.h"

#include "core/util/entry_query.h"

namespace zevrin {

MemoListContent MemoListContent::compute(const QList<PasswordEntry> &memosForList, const Filters &filters)
{
    static const EntryAccessors<PasswordEntry> accessors = memoAccessors();
    MemoListContent content;
    content.memos = MemoRows(memosForList, entryQueryOrder(memosForList, filters.query, filters.sort, accessors,
                                                           filters.categoryFilter, filters.tagFilter));
    const bool searching = !filters.query.trimmed().isEmpty();
    content.countsResults = searching;
    // Without a query the count ignores the category and tag filters: 10 memos with 3 in the
    // chosen category still give 10.
    content.count = static_cast<int>(searching ? content.memos.size() : memosForList.size());
    if (content.memos.isEmpty())
        content.empty = searching || filters.tagFilter ? Empty::noResults : Empty::noItems;
    return content;
}

} // namespace zevrin
