/*
 * Gives the unlock screen its failure messages in the app's language: pickCatalogue chooses among
 * the four classes, and callers use the result through UnlockOutcomeTexts.
 */
#include "l10n/unlock/unlock_outcome_texts.h"

#include "l10n/feature_catalogue.h"
#include "l10n/unlock/unlock_outcome_texts_en.h"
#include "l10n/unlock/unlock_outcome_texts_ja.h"
#include "l10n/unlock/unlock_outcome_texts_ko.h"
#include "l10n/unlock/unlock_outcome_texts_vi.h"

namespace zevrin {

const UnlockOutcomeTexts &UnlockOutcomeTexts::of(const AppLocalizations &l10n)
{
    // The base comes first, then English, Korean, Japanese, Vietnamese, the same order as in the
    // other catalogues.
    return pickCatalogue<UnlockOutcomeTexts, UnlockOutcomeTextsEn, UnlockOutcomeTextsKo, UnlockOutcomeTextsJa,
                         UnlockOutcomeTextsVi>(l10n);
}

} // namespace zevrin
