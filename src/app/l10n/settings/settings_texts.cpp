/*
 * Selects the settings text catalogue for a localization object, handing pickCatalogue the base
 * type followed by the English, Korean, Japanese and Vietnamese classes.
 */
#include "l10n/settings/settings_texts.h"

#include "l10n/feature_catalogue.h"
#include "l10n/settings/settings_texts_en.h"
#include "l10n/settings/settings_texts_ja.h"
#include "l10n/settings/settings_texts_ko.h"
#include "l10n/settings/settings_texts_vi.h"

namespace zevrin {

const SettingsTexts &SettingsTexts::of(const AppLocalizations &l10n)
{
    return pickCatalogue<SettingsTexts, SettingsTextsEn, SettingsTextsKo, SettingsTextsJa, SettingsTextsVi>(l10n);
}

} // namespace zevrin
