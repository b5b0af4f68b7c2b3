#pragma once

#include <QString>

namespace zevrin {

// The home shell: navigation rail, section guides, lock.
// Part of AppLocalizations; one implementation per language beside this file.
class HomeTexts
{
public:
    virtual ~HomeTexts() = default;

    [[nodiscard]] virtual QString navNotes() const = 0;
    [[nodiscard]] virtual QString navSchedule() const = 0;
    [[nodiscard]] virtual QString navArchive() const = 0;
    [[nodiscard]] virtual QString navSettings() const = 0;
    [[nodiscard]] virtual QString guideNotes() const = 0;
    [[nodiscard]] virtual QString guideSchedule() const = 0;
    [[nodiscard]] virtual QString guideArchive() const = 0;
    [[nodiscard]] virtual QString newBadge() const = 0;
    [[nodiscard]] virtual QString lock() const = 0;
    [[nodiscard]] virtual QString localVault() const = 0;
    [[nodiscard]] virtual QString sectionInPreparation() const = 0;
};

} // namespace zevrin
