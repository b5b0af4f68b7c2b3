/*
 * Chooses the Notes texts for the language in force from four classes, through the shared
 * pickCatalogue().
 */
#include "l10n/notes/notes_texts.h"

#include "l10n/feature_catalogue.h"
#include "l10n/notes/notes_texts_en.h"
#include "l10n/notes/notes_texts_ja.h"
#include "l10n/notes/notes_texts_ko.h"
#include "l10n/notes/notes_texts_vi.h"

namespace zevrin {

// The class order in the template arguments matters: English, Korean, Japanese, Vietnamese.
const NotesTexts &NotesTexts::of(const AppLocalizations &l10n)
{
    return pickCatalogue<NotesTexts, NotesTextsEn, NotesTextsKo, NotesTextsJa, NotesTextsVi>(l10n);
}

} // namespace zevrin
