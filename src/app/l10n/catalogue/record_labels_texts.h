#pragma once

#include <QString>

namespace zevrin {

// Names of record values: event kinds and the fields an edit record lists.
// Part of AppLocalizations; one implementation per language beside this file.
class RecordLabelTexts
{
public:
    virtual ~RecordLabelTexts() = default;

    [[nodiscard]] virtual QString eventBirthday() const = 0;
    [[nodiscard]] virtual QString eventAnniversary() const = 0;
    [[nodiscard]] virtual QString eventDueDate() const = 0;
    [[nodiscard]] virtual QString fieldTitle() const = 0;
    [[nodiscard]] virtual QString fieldSite() const = 0;
    [[nodiscard]] virtual QString fieldLoginId() const = 0;
    [[nodiscard]] virtual QString fieldNote() const = 0;
    [[nodiscard]] virtual QString fieldAttachments() const = 0;
    [[nodiscard]] virtual QString fieldImages() const = 0;
    [[nodiscard]] virtual QString fieldDate() const = 0;
};

} // namespace zevrin
