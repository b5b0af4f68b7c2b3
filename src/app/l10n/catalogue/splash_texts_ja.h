/*
 * Supplies the Japanese tagline and privacy statement of the splash as fixed literals without
 * placeholders.
 */
#pragma once

#include "l10n/catalogue/splash_texts.h"

namespace zevrin {

class SplashTextsJa : public virtual SplashTexts
{
public:
    QString splashTagline() const override { return QStringLiteral("忘れがちなあれこれを、ひとつの場所に。"); }
    QString splashPrivacy() const override { return QStringLiteral("データはこの端末にだけ保存されます。"); }
};

} // namespace zevrin
