/*
 * Supplies the English tagline and privacy statement of the splash, both fixed literals that need
 * no prior setup.
 */
#pragma once

#include "l10n/catalogue/splash_texts.h"

namespace zevrin {

class SplashTextsEn : public virtual SplashTexts
{
public:
    QString splashTagline() const override { return QStringLiteral("That thing you forget — all in one place."); }
    QString splashPrivacy() const override { return QStringLiteral("Your data stays only on this device."); }
};

} // namespace zevrin
