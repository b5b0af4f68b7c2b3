/*
 * Supplies the Vietnamese tagline and privacy statement of the splash, both fixed literals without
 * any placeholder.
 */
#pragma once

#include "l10n/catalogue/splash_texts.h"

namespace zevrin {

class SplashTextsVi : public virtual SplashTexts
{
public:
    QString splashTagline() const override { return QStringLiteral("Những thứ bạn hay quên — gom về một chỗ."); }
    QString splashPrivacy() const override { return QStringLiteral("Dữ liệu của bạn chỉ được lưu trên thiết bị này."); }
};

} // namespace zevrin
