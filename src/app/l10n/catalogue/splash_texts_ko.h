/*
 * Supplies the Korean tagline and privacy statement of the splash as fixed literals without
 * placeholders.
 */
#pragma once

#include "l10n/catalogue/splash_texts.h"

namespace zevrin {

class SplashTextsKo : public virtual SplashTexts
{
public:
    QString splashTagline() const override { return QStringLiteral("깜빡하기 쉬운 그것, 한곳에 모두."); }
    QString splashPrivacy() const override { return QStringLiteral("데이터는 이 기기에만 보관돼요."); }
};

} // namespace zevrin
