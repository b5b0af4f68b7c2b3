#include "core/importer/import_plan.h"

#include "data/models/uuid.h"
#include <QHash>
#include <QSet>

namespace zevrin {

namespace {

QString siteKey(const QString &url)
{
    QString key = url.trimmed().toLower();
    while (key.endsWith(u'/'))
        key.chop(1);
    return key;
}

// Site, login id and password joined with separators no text of them holds. A memo without any
// of the three (a note, a card) is the same only with the same title and note: otherwise every
// note of an export would be a duplicate of the first.
QString loginKey(const PasswordEntry &memo)
{
    QString key = siteKey(memo.url) + QChar(0) + memo.userId.trimmed() + QChar(0) + memo.password;
    if (key.size() == 2)
        key += QChar(0) + memo.title + QChar(0) + memo.note;
    return key;
}

} // namespace

bool ImportPlan::sameLogin(const PasswordEntry &a, const PasswordEntry &b)
{
    return loginKey(a) == loginKey(b);
}

ImportPlan ImportPlan::make(const QList<ImportedMemo> &imported, const Vault &vault)
{
    ImportPlan plan;
    QSet<QString> known;
    known.reserve(vault.passwords.size() + imported.size());
    for (const PasswordEntry &memo : vault.passwords)
        known.insert(loginKey(memo));
    QHash<QString, QString> categoryByName; // lower-cased name -> id
    for (const MemoCategory &category : vault.categories)
        categoryByName.insert(category.name.toLower(), category.id);

    for (const ImportedMemo &item : imported) {
        if (known.contains(loginKey(item.memo))) {
            ++plan.duplicates;
            continue;
        }
        known.insert(loginKey(item.memo));
        PasswordEntry memo = item.memo;
        const QString folder = item.folder.trimmed();
        if (!folder.isEmpty()) {
            auto found = categoryByName.constFind(folder.toLower());
            if (found == categoryByName.constEnd()) {
                MemoCategory category{.id = newUuid(), .name = folder};
                found = categoryByName.insert(folder.toLower(), category.id);
                plan.newCategories.append(std::move(category));
            }
            memo.categoryId = *found;
        }
        plan.memos.append(std::move(memo));
    }
    return plan;
}

} // namespace zevrin
