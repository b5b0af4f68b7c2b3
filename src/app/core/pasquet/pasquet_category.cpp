/*
 * Picks the memos that the browser may see by the name of their category. A vault can hold several
 * matching categories: ensurePasquetCategory() settles on the first or adds one, while listed()
 * gathers the memos of them all.
 */
#include "core/pasquet/pasquet_category.h"

#include "data/models/uuid.h"

#include <QSet>

#include <algorithm>

namespace zevrin {

bool PasquetCategory::isPasquetCategoryName(const QString &name)
{
    const QString normalized = name.trimmed().toLower();
    return normalized == QLatin1String("pasquet") || normalized == kKoreanName;
}

QString PasquetCategory::ensurePasquetCategory(Vault &vault)
{
    for (const MemoCategory &category : std::as_const(vault.categories)) {
        if (isPasquetCategoryName(category.name))
            return category.id;
    }
    MemoCategory added{.id = newUuid(), .name = kKoreanName};
    vault.categories.append(added);
    return added.id;
}

QList<PasswordEntry> PasquetCategory::listed(const Vault &vault)
{
    QSet<QString> ids;
    for (const MemoCategory &category : vault.categories) {
        if (isPasquetCategoryName(category.name))
            ids.insert(category.id);
    }
    QList<PasswordEntry> kept;
    if (ids.isEmpty())
        return kept;
    for (const PasswordEntry &memo : vault.passwords) {
        if (!memo.categoryId || !ids.contains(*memo.categoryId))
            continue;
        // Blankness is only tested here; the memo is listed with its text untrimmed.
        if (memo.url.trimmed().isEmpty() || memo.userId.trimmed().isEmpty() || memo.password.trimmed().isEmpty())
            continue;
        kept.append(memo);
    }
    // Comparing b with a puts the newest first; memos changed at the same time keep the vault's
    // order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const PasswordEntry &a, const PasswordEntry &b) { return b.updatedAt < a.updatedAt; });
    return kept;
}

} // namespace zevrin
