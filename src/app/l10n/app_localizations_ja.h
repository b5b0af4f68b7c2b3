/*
 * Joins the Japanese area classes into one concrete catalogue; an area text without an override
 * would leave the class abstract.
 */
#pragma once

#include "l10n/app_localizations.h"
#include "l10n/catalogue/general_texts_ja.h"
#include "l10n/catalogue/home_texts_ja.h"
#include "l10n/catalogue/input_rules_texts_ja.h"
#include "l10n/catalogue/record_labels_texts_ja.h"
#include "l10n/catalogue/splash_texts_ja.h"
#include "l10n/catalogue/unlock_texts_ja.h"

namespace zevrin {

// Japanese.
class AppLocalizationsJa final : public AppLocalizations,
                                 public GeneralTextsJa,
                                 public SplashTextsJa,
                                 public HomeTextsJa,
                                 public UnlockTextsJa,
                                 public InputRuleTextsJa,
                                 public RecordLabelTextsJa
{
public:
    // The bare code that load() compares with, so "ja-JP" also leads to this class once its region
    // is cut off.
    QString localeName() const override { return QStringLiteral("ja"); }
};

} // namespace zevrin
