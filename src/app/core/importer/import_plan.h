#pragma once

#include "core/importer/export_importer.h"
#include "data/models/vault.h"

#include <QList>

namespace zevrin {

// What an import from another program adds to a vault: the new memos (duplicates of existing
// memos, or of an earlier memo of the same file, left out and counted), each in the category of
// its folder — an existing one when the names agree without regard to case, else a new one.
struct ImportPlan
{
    QList<PasswordEntry> memos;
    QList<MemoCategory> newCategories;
    int duplicates = 0;

    [[nodiscard]] static ImportPlan make(const QList<ImportedMemo> &imported, const Vault &vault);
    // The same site, login id and password: the site compared without case, surrounding spaces
    // or a trailing "/", the login id without surrounding spaces, the password exactly. Memos
    // without any of the three compare by title and note.
    [[nodiscard]] static bool sameLogin(const PasswordEntry &a, const PasswordEntry &b);
};

} // namespace zevrin
