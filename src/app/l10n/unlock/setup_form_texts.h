#pragma once

#include "l10n/app_localizations.h"

#include <QString>

namespace zevrin {

// Texts of the unlock screen's set-up form that explain why "Get started" stays disabled.
class SetupFormTexts
{
public:
    virtual ~SetupFormTexts() = default;
    // The password holds a character outside letters, digits and !@#$%^&*() (a space, a hyphen).
    [[nodiscard]] virtual QString passwordCharsNotAllowed() const = 0;
    // Before a set-up from a backup: what a backup does not bring back.
    [[nodiscard]] virtual QString restoreLeavesOut() const = 0;

    [[nodiscard]] static const SetupFormTexts &of(const AppLocalizations &l10n);
};

} // namespace zevrin
