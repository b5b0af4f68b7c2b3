/*
 * Links the language-neutral ArchiveTexts interface to its four implementations, and is the one
 * place here that names them together.
 */
#include "l10n/archive/archive_texts.h"

#include "l10n/archive/archive_texts_en.h"
#include "l10n/archive/archive_texts_ja.h"
#include "l10n/archive/archive_texts_ko.h"
#include "l10n/archive/archive_texts_vi.h"
#include "l10n/feature_catalogue.h"

namespace zevrin {

const ArchiveTexts &ArchiveTexts::of(const AppLocalizations &l10n)
{
    // English comes first after the interface, then Korean, Japanese and Vietnamese; the position
    // is what tells pickCatalogue which class is which.
    return pickCatalogue<ArchiveTexts, ArchiveTextsEn, ArchiveTextsKo, ArchiveTextsJa, ArchiveTextsVi>(l10n);
}

} // namespace zevrin
