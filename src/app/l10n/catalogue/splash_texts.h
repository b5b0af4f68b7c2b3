#pragma once

#include <QString>

namespace zevrin {

// The splash shown while the program starts.
// Part of AppLocalizations; one implementation per language beside this file.
class SplashTexts
{
public:
    virtual ~SplashTexts() = default;

    [[nodiscard]] virtual QString splashTagline() const = 0;
    [[nodiscard]] virtual QString splashPrivacy() const = 0;
};

} // namespace zevrin
