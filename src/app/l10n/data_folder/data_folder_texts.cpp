/*
 * Picks the data folder texts for the locale that the given AppLocalizations reports, using the
 * shared pickCatalogue template.
 */
#include "l10n/data_folder/data_folder_texts.h"

#include "l10n/data_folder/data_folder_texts_en.h"
#include "l10n/data_folder/data_folder_texts_ja.h"
#include "l10n/data_folder/data_folder_texts_ko.h"
#include "l10n/data_folder/data_folder_texts_vi.h"
#include "l10n/feature_catalogue.h"

namespace zevrin {

// The returned catalogue is created once and reused, so callers may keep the reference.
const DataFolderTexts &DataFolderTexts::of(const AppLocalizations &l10n)
{
    return pickCatalogue<DataFolderTexts, DataFolderTextsEn, DataFolderTextsKo, DataFolderTextsJa, DataFolderTextsVi>(
        l10n);
}

} // namespace zevrin
