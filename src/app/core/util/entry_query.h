#pragma once

#include "core/util/entry_sort.h"
#include "core/util/hashtag.h"
#include "data/models/archive_entry.h"
#include "data/models/password_entry.h"
#include "data/models/timestamp.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace zevrin {

// How applyEntryQuery reads an entry, so that one function serves memos and archive entries.
template <typename Entry> struct EntryAccessors
{
    std::function<QString(const Entry &)> titleOf;
    std::function<QString(const Entry &)> bodyOf;
    std::function<Timestamp(const Entry &)> updatedAtOf;
    std::function<std::optional<QString>(const Entry &)> categoryIdOf;
};

// Title, note, last change and category of a memo.
[[nodiscard]] EntryAccessors<PasswordEntry> memoAccessors();
// Title, description, last change and category of an archive entry.
[[nodiscard]] EntryAccessors<ArchiveEntry> archiveAccessors();

// A search text, prepared once per list rebuild: trimmed and lower-cased. "#word" asks for the tag
// "word" in the body; anything else (a lone "#" too) is looked for in the title and the body.
class PreparedEntryQuery
{
public:
    explicit PreparedEntryQuery(const QString &query);

    [[nodiscard]] bool isEmpty() const { return m_text.isEmpty(); }
    [[nodiscard]] bool isTag() const { return m_isTag; }
    // The lower-cased query, or for a tag query the lower-cased tag without its number sign.
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] bool matches(const QString &title, const QString &body) const;

private:
    QString m_text;
    bool m_isTag = false;
};

// Does the entry lie in the chosen category? None means every category; "" means uncategorised.
[[nodiscard]] bool passesCategoryFilter(const std::optional<QString> &entryCategory,
                                        const std::optional<QString> &categoryFilter);

// Orders entries by their keys. Ties keep the order of the input (the caller's stored order), so a
// list does not shuffle between rebuilds.
[[nodiscard]] std::vector<qsizetype> sortedOrder(EntrySort sort, const std::vector<Timestamp> &updatedAt,
                                                 const std::vector<QString> &titles);

// The positions in `items` of the entries that lie in the category filter, carry the tag filter (a
// tag without its number sign; none for no tag filter) and match the query, in the order `sort`
// asks for. A list of ten thousand memos is filtered without copying one.
template <typename Entry>
[[nodiscard]] std::vector<qsizetype> entryQueryOrder(const QList<Entry> &items, const QString &query, EntrySort sort,
                                                     const EntryAccessors<Entry> &accessors,
                                                     const std::optional<QString> &categoryFilter = std::nullopt,
                                                     const std::optional<QString> &tagFilter = std::nullopt)
{
    const PreparedEntryQuery prepared(query);
    const bool byTitle = sort == EntrySort::titleAsc || sort == EntrySort::titleDesc;

    std::vector<qsizetype> kept;
    std::vector<Timestamp> updatedAt;
    std::vector<QString> titles;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Entry &entry = items.at(i);
        if (!passesCategoryFilter(accessors.categoryIdOf(entry), categoryFilter))
            continue;
        if (tagFilter && !hasHashtag(accessors.bodyOf(entry), *tagFilter))
            continue;
        if (!prepared.isEmpty() && !prepared.matches(accessors.titleOf(entry), accessors.bodyOf(entry)))
            continue;
        kept.push_back(i);
        if (byTitle)
            titles.push_back(accessors.titleOf(entry).toLower());
        else
            updatedAt.push_back(accessors.updatedAtOf(entry));
    }

    std::vector<qsizetype> order = sortedOrder(sort, updatedAt, titles);
    for (qsizetype &position : order)
        position = kept[static_cast<size_t>(position)];
    return order;
}

// The same entries themselves, in that order. `items` is left unchanged.
template <typename Entry>
[[nodiscard]] QList<Entry> applyEntryQuery(const QList<Entry> &items, const QString &query, EntrySort sort,
                                           const EntryAccessors<Entry> &accessors,
                                           const std::optional<QString> &categoryFilter = std::nullopt,
                                           const std::optional<QString> &tagFilter = std::nullopt)
{
    QList<Entry> result;
    const std::vector<qsizetype> order = entryQueryOrder(items, query, sort, accessors, categoryFilter, tagFilter);
    result.reserve(static_cast<qsizetype>(order.size()));
    for (const qsizetype position : order)
        result.append(items.at(position));
    return result;
}

} // namespace zevrin
