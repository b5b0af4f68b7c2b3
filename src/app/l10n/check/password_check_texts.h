/*
 * Declares the wording of the password check as an interface that each language implements, with
 * of() returning the implementation for the current locale.
 */
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

namespace zevrin {

// The texts of the password check: its view, counts and kinds.
class PasswordCheckTexts
{
public:
    virtual ~PasswordCheckTexts() = default;
    [[nodiscard]] virtual QString passwordCheck() const = 0;
    [[nodiscard]] virtual QString checking() const = 0;
    [[nodiscard]] virtual QString checkedCount(int count) const = 0;
    [[nodiscard]] virtual QString kindWeak() const = 0;
    [[nodiscard]] virtual QString kindReused() const = 0;
    [[nodiscard]] virtual QString kindReusedFromHistory() const = 0;
    [[nodiscard]] virtual QString kindOld() const = 0;
    [[nodiscard]] virtual QString kindEmpty() const = 0;
    // Takes a kind label that is already translated, such as the result of kindWeak(), and joins
    // it with its count.
    [[nodiscard]] virtual QString kindCount(const QString &kind, int count) const = 0;
    [[nodiscard]] virtual QString allGood() const = 0;
    [[nodiscard]] virtual QString checkFailed(const QString &error) const = 0;
    [[nodiscard]] virtual QString back() const = 0;
    [[nodiscard]] virtual QString rowAccessible(const QString &title, const QString &kinds) const = 0;
    [[nodiscard]] virtual QString explanation() const = 0;
    // The reference points to a static object, so callers must not delete it; an unsupported
    // locale makes it throw std::invalid_argument.
    [[nodiscard]] static const PasswordCheckTexts &of(const AppLocalizations &l10n);
};

} // namespace zevrin
