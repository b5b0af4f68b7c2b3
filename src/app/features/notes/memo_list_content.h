#pragma once

#include "core/util/entry_sort.h"
#include "data/models/password_entry.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace zevrin {

// The memos of a list in their order, as positions in one list shared with the caller: a
// filtered list of ten thousand memos copies none of them.
class MemoRows
{
public:
    MemoRows() = default;
    MemoRows(QList<PasswordEntry> source, std::vector<qsizetype> order)
        : m_source(std::move(source)), m_order(std::move(order))
    {}

    [[nodiscard]] qsizetype size() const { return qsizetype(m_order.size()); }
    [[nodiscard]] bool isEmpty() const { return m_order.empty(); }
    [[nodiscard]] const PasswordEntry &at(qsizetype row) const { return m_source.at(m_order[size_t(row)]); }
    [[nodiscard]] const PasswordEntry &first() const { return at(0); }

private:
    QList<PasswordEntry> m_source;
    std::vector<qsizetype> m_order;
};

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

    MemoRows memos;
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
