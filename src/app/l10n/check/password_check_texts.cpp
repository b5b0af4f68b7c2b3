/*
 * Connects the password check texts to the interface language by handing the four language classes
 * to pickCatalogue.
 */
#include "l10n/check/password_check_texts.h"

#include "l10n/check/password_check_texts_en.h"
#include "l10n/check/password_check_texts_ja.h"
#include "l10n/check/password_check_texts_ko.h"
#include "l10n/check/password_check_texts_vi.h"
#include "l10n/feature_catalogue.h"

namespace zevrin {

// The order must be En, Ko, Ja, Vi: swapping two classes still compiles but shows the wrong
// language.
const PasswordCheckTexts &PasswordCheckTexts::of(const AppLocalizations &l10n)
{
    return pickCatalogue<PasswordCheckTexts, PasswordCheckTextsEn, PasswordCheckTextsKo, PasswordCheckTextsJa,
                         PasswordCheckTextsVi>(l10n);
}

} // namespace zevrin
