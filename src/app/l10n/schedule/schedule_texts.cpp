/*
 * Maps an AppLocalizations to the schedule catalogue of its language, returned by const reference.
 */
#include "l10n/schedule/schedule_texts.h"

#include "l10n/feature_catalogue.h"
#include "l10n/schedule/schedule_texts_en.h"
#include "l10n/schedule/schedule_texts_ja.h"
#include "l10n/schedule/schedule_texts_ko.h"
#include "l10n/schedule/schedule_texts_vi.h"

namespace zevrin {

const ScheduleTexts &ScheduleTexts::of(const AppLocalizations &l10n)
{
    // Base class first, then the languages; position tells them apart, so keep this order.
    return pickCatalogue<ScheduleTexts, ScheduleTextsEn, ScheduleTextsKo, ScheduleTextsJa, ScheduleTextsVi>(l10n);
}

} // namespace zevrin
