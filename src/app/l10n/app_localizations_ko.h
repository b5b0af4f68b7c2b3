/*
 * Joins the AppLocalizations interface with the Korean text classes in one concrete object, so
 * that the inherited overrides answer the text calls and the class itself adds just the locale
 * name.
 */
#pragma once

#include "l10n/app_localizations.h"
#include "l10n/catalogue/general_texts_ko.h"
#include "l10n/catalogue/home_texts_ko.h"
#include "l10n/catalogue/input_rules_texts_ko.h"
#include "l10n/catalogue/record_labels_texts_ko.h"
#include "l10n/catalogue/splash_texts_ko.h"
#include "l10n/catalogue/unlock_texts_ko.h"

namespace zevrin {

// Korean.
class AppLocalizationsKo final : public AppLocalizations,
                                 public GeneralTextsKo,
                                 public SplashTextsKo,
                                 public HomeTextsKo,
                                 public UnlockTextsKo,
                                 public InputRuleTextsKo,
                                 public RecordLabelTextsKo
{
public:
    // Has to name the language of the text bases above, as nothing ties the two together.
    QString localeName() const override { return QStringLiteral("ko"); }
};

} // namespace zevrin
