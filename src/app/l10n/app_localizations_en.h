/*
 * Joins the English area classes into one concrete catalogue; their texts override the pure
 * virtual ones through the shared virtual bases.
 */
#pragma once

#include "l10n/app_localizations.h"
#include "l10n/catalogue/general_texts_en.h"
#include "l10n/catalogue/home_texts_en.h"
#include "l10n/catalogue/input_rules_texts_en.h"
#include "l10n/catalogue/record_labels_texts_en.h"
#include "l10n/catalogue/splash_texts_en.h"
#include "l10n/catalogue/unlock_texts_en.h"

namespace zevrin {

// English, also the fallback language.
class AppLocalizationsEn final : public AppLocalizations,
                                 public GeneralTextsEn,
                                 public SplashTextsEn,
                                 public HomeTextsEn,
                                 public UnlockTextsEn,
                                 public InputRuleTextsEn,
                                 public RecordLabelTextsEn
{
public:
    // A bare language code without a region, the same one by which
    // AppLocalizationsDelegate::load() picks this class.
    QString localeName() const override { return QStringLiteral("en"); }
};

} // namespace zevrin
