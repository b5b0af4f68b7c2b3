#pragma once

#include "data/models/password_entry.h"
#include "data/models/vault.h"

#include <QList>
#include <QString>

namespace zevrin {

// The category that holds the memos the browser sees: any category named "Pasquet" or by the
// feature's Korean name, in any letter case and with spaces around it.
class PasquetCategory
{
public:
    // The Korean name, also the name of the category the browser access adds when none exists.
    static inline const QString kKoreanName = QStringLiteral("파스켓");

    [[nodiscard]] static bool isPasquetCategoryName(const QString &name);
    // The id of the first Pasquet category in `vault`, after appending a new one named
    // kKoreanName when there is none.
    [[nodiscard]] static QString ensurePasquetCategory(Vault &vault);
    // The memos the browser lists: in a Pasquet category, with a site address, a user id and a
    // password that are not blank; newest change first.
    [[nodiscard]] static QList<PasswordEntry> listed(const Vault &vault);
};

} // namespace zevrin
