#pragma once

#include "l10n/app_localizations.h"

#include <QString>

namespace zevrin {

// The texts of the page the browser shows when it comes back from Google's sign-in to Zevrin.
// One pure virtual per text, so a language that lacks one does not compile.
class CloudSignInTexts
{
public:
    virtual ~CloudSignInTexts() = default;

    [[nodiscard]] virtual QString signInDone() const = 0;
    [[nodiscard]] virtual QString signInNotCompleted() const = 0;
    [[nodiscard]] virtual QString signInLinkInvalid() const = 0;

    [[nodiscard]] static const CloudSignInTexts &of(const AppLocalizations &l10n);
};

} // namespace zevrin
