#pragma once

#include <QStringView>

namespace zevrin {

// Searching every memo on every keystroke is dominated by building lower-cased copies of the
// texts. These functions give the answers `text.toLower()` would give without building the copy.

// True when lower-casing the text unit by unit gives the same units, at the same offsets, as
// lower-casing it as a whole: the text has no surrogate pair and no dotted capital I (which
// lower-cases to two units). Nearly every text qualifies.
[[nodiscard]] bool lowerCasesUnitByUnit(QStringView text);

// For a text that lowerCasesUnitByUnit: the first offset at or after `from` where the lower-cased
// text holds `lowerNeedle` (a text already lower-cased with QString::toLower), or -1.
[[nodiscard]] qsizetype lowerCaseIndexOf(QStringView text, QStringView lowerNeedle, qsizetype from = 0);

// Whether `text.toLower()` contains `lowerNeedle`, for any text.
[[nodiscard]] bool lowerCaseContains(QStringView text, QStringView lowerNeedle);

} // namespace zevrin
