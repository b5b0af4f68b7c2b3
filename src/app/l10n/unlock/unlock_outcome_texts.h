#pragma once

#include "l10n/app_localizations.h"

#include <QString>

namespace zevrin {

// Texts of the unlock screen that tell apart why the vault did not open.
class UnlockOutcomeTexts
{
public:
    virtual ~UnlockOutcomeTexts() = default;
    [[nodiscard]] virtual QString tooManyAttempts() const = 0;
    [[nodiscard]] virtual QString keyFileMissing() const = 0;
    [[nodiscard]] virtual QString keyFileDamaged() const = 0;
    [[nodiscard]] virtual QString vaultDamaged() const = 0;
    [[nodiscard]] virtual QString leftoverVault() const = 0;
    [[nodiscard]] virtual QString setupFailed(const QString &error) const = 0;
    // A wait started by failures made through the browser page: how many of them came from there.
    [[nodiscard]] virtual QString browserCausedWait(int browser, int total) const = 0;
    [[nodiscard]] virtual QString stopBrowserAccess() const = 0;

    [[nodiscard]] static const UnlockOutcomeTexts &of(const AppLocalizations &l10n);
};

} // namespace zevrin
