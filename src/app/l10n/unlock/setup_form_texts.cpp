/*
 * Resolves the set-up form's texts for the app's current localizations by handing the four
 * language classes to pickCatalogue; callers see only the abstract SetupFormTexts.
 */
#include "l10n/unlock/setup_form_texts.h"

#include "l10n/feature_catalogue.h"
#include "l10n/unlock/setup_form_texts_en.h"
#include "l10n/unlock/setup_form_texts_ja.h"
#include "l10n/unlock/setup_form_texts_ko.h"
#include "l10n/unlock/setup_form_texts_vi.h"

namespace zevrin {

const SetupFormTexts &SetupFormTexts::of(const AppLocalizations &l10n)
{
    // The order is English, Korean, Japanese, Vietnamese, unlike the alphabetical includes; all
    // four share one base, so a swapped pair is easy to miss.
    return pickCatalogue<SetupFormTexts, SetupFormTextsEn, SetupFormTextsKo, SetupFormTextsJa, SetupFormTextsVi>(l10n);
}

} // namespace zevrin
