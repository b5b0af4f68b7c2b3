#pragma once

#include "shared_ui/icons.h"

#include <QString>

namespace zevrin {

class AppLocalizations;

// The four sections of the home screen, in navigation order.
enum class HomeSection
{
    notes = 0,
    schedule = 1,
    archive = 2,
    settings = 3
};
inline constexpr int homeSectionCount = 4;

struct HomeSectionInfo
{
    Icons::Glyph outlined;
    Icons::Glyph filled;
};

[[nodiscard]] HomeSectionInfo homeSectionInfo(int index);
[[nodiscard]] QString homeSectionLabel(const AppLocalizations &l10n, int index);
// The guide text of a section; empty for Settings, which has none.
[[nodiscard]] QString homeSectionGuide(const AppLocalizations &l10n, int index);

} // namespace zevrin
