/*
 * Selects the language of the browser page shown after a Google sign-in, through the shared
 * pickCatalogue template.
 */
#include "l10n/cloud/cloud_sign_in_texts.h"

#include "l10n/cloud/cloud_sign_in_texts_en.h"
#include "l10n/cloud/cloud_sign_in_texts_ja.h"
#include "l10n/cloud/cloud_sign_in_texts_ko.h"
#include "l10n/cloud/cloud_sign_in_texts_vi.h"
#include "l10n/feature_catalogue.h"

namespace zevrin {

// The class order is fixed by the template parameters, not by the include order above.
const CloudSignInTexts &CloudSignInTexts::of(const AppLocalizations &l10n)
{
    return pickCatalogue<CloudSignInTexts, CloudSignInTextsEn, CloudSignInTextsKo, CloudSignInTextsJa,
                         CloudSignInTextsVi>(l10n);
}

} // namespace zevrin
