/*
 * Selects the language class behind UnlockTexts for the given localizations, using the same
 * pickCatalogue call as the other unlock catalogues.
 */
#include "l10n/unlock/unlock_texts.h"

#include "l10n/feature_catalogue.h"
#include "l10n/unlock/unlock_texts_en.h"
#include "l10n/unlock/unlock_texts_ja.h"
#include "l10n/unlock/unlock_texts_ko.h"
#include "l10n/unlock/unlock_texts_vi.h"

namespace zevrin {

const UnlockTexts &UnlockTexts::of(const AppLocalizations &l10n)
{
    // Language order as elsewhere: English, Korean, Japanese, Vietnamese.
    return pickCatalogue<UnlockTexts, UnlockTextsEn, UnlockTextsKo, UnlockTextsJa, UnlockTextsVi>(l10n);
}

} // namespace zevrin
