#pragma once

#include <QString>

namespace zevrin {

class AppLocalizations;

// Texts about where the data folder lives.
class DataFolderTexts
{
public:
    virtual ~DataFolderTexts() = default;

    // The folder of an older version still holds a vault and was left untouched, because the
    // current data folder holds one too. %1: the older folder, %2: the folder in use.
    [[nodiscard]] virtual QString legacyFolderKept(const QString &legacy, const QString &current) const = 0;
    // The program was started while zevrin-cli holds the vault (its lock): why it cannot start, and
    // how to stop the tool.
    [[nodiscard]] virtual QString vaultInUseTitle() const = 0;
    [[nodiscard]] virtual QString vaultInUseByCli() const = 0;

    [[nodiscard]] static const DataFolderTexts &of(const AppLocalizations &l10n);
};

} // namespace zevrin
