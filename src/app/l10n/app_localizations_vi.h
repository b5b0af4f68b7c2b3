/*
 * Joins the AppLocalizations interface with the Vietnamese text classes in one concrete object; a
 * further group of texts would come in as one more base, not as methods in this body.
 */
#pragma once

#include "l10n/app_localizations.h"
#include "l10n/catalogue/general_texts_vi.h"
#include "l10n/catalogue/home_texts_vi.h"
#include "l10n/catalogue/input_rules_texts_vi.h"
#include "l10n/catalogue/record_labels_texts_vi.h"
#include "l10n/catalogue/splash_texts_vi.h"
#include "l10n/catalogue/unlock_texts_vi.h"

namespace zevrin {

// Vietnamese.
class AppLocalizationsVi final : public AppLocalizations,
                                 public GeneralTextsVi,
                                 public SplashTextsVi,
                                 public HomeTextsVi,
                                 public UnlockTextsVi,
                                 public InputRuleTextsVi,
                                 public RecordLabelTextsVi
{
public:
    // A plain language code with no region part, in the same form as the "ko" of the Korean class.
    QString localeName() const override { return QStringLiteral("vi"); }
};

} // namespace zevrin
