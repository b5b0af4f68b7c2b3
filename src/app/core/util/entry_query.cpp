/*
 * Holds the parts of the entry search that don't depend on the entry type. The templates in the
 * header read entries through the accessors, drop those that fail the category, tag or text test,
 * and collect one sort key for each entry kept. sortedOrder then returns positions among the kept
 * entries, which the caller maps back to positions in its own list.
 */
#include "core/util/entry_query.h"

#include "core/util/lower_case_search.h"

#include <numeric>

namespace zevrin {

EntryAccessors<PasswordEntry> memoAccessors()
{
    return {
        .titleOf = [](const PasswordEntry &memo) { return memo.title; },
        .bodyOf = [](const PasswordEntry &memo) { return memo.note; },
        .updatedAtOf = [](const PasswordEntry &memo) { return memo.updatedAt; },
        .categoryIdOf = [](const PasswordEntry &memo) { return memo.categoryId; },
    };
}

EntryAccessors<ArchiveEntry> archiveAccessors()
{
    return {
        .titleOf = [](const ArchiveEntry &entry) { return entry.title; },
        .bodyOf = [](const ArchiveEntry &entry) { return entry.description; },
        .updatedAtOf = [](const ArchiveEntry &entry) { return entry.updatedAt; },
        .categoryIdOf = [](const ArchiveEntry &entry) { return entry.categoryId; },
    };
}

PreparedEntryQuery::PreparedEntryQuery(const QString &query) : m_text(query.trimmed().toLower())
{
    // " #Work " becomes the tag "work". A lone "#" stays ordinary text; stripped, it would be
    // empty and match every entry.
    if (m_text.size() > 1 && m_text.startsWith(u'#')) {
        m_text.remove(0, 1);
        m_isTag = true;
    }
}

bool PreparedEntryQuery::matches(const QString &title, const QString &body) const
{
    if (m_text.isEmpty())
        return true;
    // A tag lives in the body only; titles are not searched for tags.
    if (m_isTag)
        return hasHashtag(body, m_text);
    return lowerCaseContains(title, m_text) || lowerCaseContains(body, m_text);
}

bool passesCategoryFilter(const std::optional<QString> &entryCategory, const std::optional<QString> &categoryFilter)
{
    if (!categoryFilter)
        return true;
    // This case must come before the comparison: an entry without a category holds no value, which
    // never equals an empty string.
    if (categoryFilter->isEmpty())
        return !entryCategory;
    return entryCategory == categoryFilter;
}

std::vector<qsizetype> sortedOrder(EntrySort sort, const std::vector<Timestamp> &updatedAt,
                                   const std::vector<QString> &titles)
{
    const bool byTitle = sort == EntrySort::titleAsc || sort == EntrySort::titleDesc;
    // The caller fills only the key list that the sort uses, so the size must come from that one;
    // the other may be empty.
    std::vector<qsizetype> order(byTitle ? titles.size() : updatedAt.size());
    std::iota(order.begin(), order.end(), qsizetype{0});
    const auto at = [](qsizetype i) { return static_cast<size_t>(i); };

    // Titles compare code unit by code unit (QString's operator<), not by locale collation: Hangul
    // syllables are encoded in dictionary order, and lower-casing puts capitals with small letters.
    switch (sort) {
    case EntrySort::updatedDesc:
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return updatedAt[at(b)] < updatedAt[at(a)]; });
        break;
    case EntrySort::updatedAsc:
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return updatedAt[at(a)] < updatedAt[at(b)]; });
        break;
    case EntrySort::titleAsc:
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return titles[at(a)] < titles[at(b)]; });
        break;
    case EntrySort::titleDesc:
        // Descending order swaps the operands instead of reversing the ascending result, which
        // would also reverse ties. Titles b, c, b give 1, 0, 2; reversing would give 1, 2, 0.
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return titles[at(b)] < titles[at(a)]; });
        break;
    }
    return order;
}

} // namespace zevrin
