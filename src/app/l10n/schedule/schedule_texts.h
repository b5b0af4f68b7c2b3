#pragma once

#include "l10n/app_localizations.h"

#include <QString>

namespace zevrin {

// The texts of the Schedule section.
class ScheduleTexts
{
public:
    virtual ~ScheduleTexts() = default;

    [[nodiscard]] virtual QString title() const = 0;
    [[nodiscard]] virtual QString addSchedule() const = 0;
    [[nodiscard]] virtual QString editSchedule() const = 0;
    [[nodiscard]] virtual QString viewList() const = 0;
    [[nodiscard]] virtual QString viewMonth() const = 0;
    [[nodiscard]] virtual QString viewWeek() const = 0;
    [[nodiscard]] virtual QString viewDay() const = 0;
    [[nodiscard]] virtual QString filterAll() const = 0;
    [[nodiscard]] virtual QString kindAnniversary() const = 0;
    [[nodiscard]] virtual QString kindExpiry() const = 0;
    [[nodiscard]] virtual QString kindBirthday() const = 0;
    [[nodiscard]] virtual QString emptyTitle() const = 0;
    [[nodiscard]] virtual QString emptyBody() const = 0;
    [[nodiscard]] virtual QString lunarMark() const = 0;
    [[nodiscard]] virtual QString leapPrefix() const = 0;
    [[nodiscard]] virtual QString scheduleAdded() const = 0;
    [[nodiscard]] virtual QString deleteAction() const = 0;
    [[nodiscard]] virtual QString save() const = 0;
    [[nodiscard]] virtual QString fieldTitle() const = 0;
    [[nodiscard]] virtual QString fieldNotes() const = 0;
    [[nodiscard]] virtual QString selectDate() const = 0;
    [[nodiscard]] virtual QString eventType() const = 0;
    [[nodiscard]] virtual QString repeat() const = 0;
    [[nodiscard]] virtual QString oneTime() const = 0;
    [[nodiscard]] virtual QString repeatsYearly() const = 0;
    [[nodiscard]] virtual QString solar() const = 0;
    [[nodiscard]] virtual QString lunar() const = 0;
    [[nodiscard]] virtual QString alarms() const = 0;
    [[nodiscard]] virtual QString oneMonthBefore() const = 0;
    [[nodiscard]] virtual QString oneWeekBefore() const = 0;
    [[nodiscard]] virtual QString oneDayBefore() const = 0;
    [[nodiscard]] virtual QString extrasNote() const = 0;
    [[nodiscard]] virtual QString fullEditor() const = 0;
    // Asked when "Full editor" is pressed with unsaved changes in the schedule editor.
    [[nodiscard]] virtual QString unsavedDraftTitle() const = 0;
    [[nodiscard]] virtual QString fullEditorDraftQuestion() const = 0;
    // Back or Escape with unsaved changes.
    [[nodiscard]] virtual QString leaveDraftQuestion() const = 0;
    [[nodiscard]] virtual QString discardChanges() const = 0;
    [[nodiscard]] virtual QString removeSchedule() const = 0;
    [[nodiscard]] virtual QString titleAndContentRequired() const = 0;
    [[nodiscard]] virtual QString changeFailed() const = 0;
    [[nodiscard]] virtual QString deleteQuestionTitle() const = 0;
    [[nodiscard]] virtual QString removeScheduleBody() const = 0;
    [[nodiscard]] virtual QString continueAction() const = 0;
    [[nodiscard]] virtual QString scheduleRemoved() const = 0;
    [[nodiscard]] virtual QString cancel() const = 0;
    [[nodiscard]] virtual QString lunarDayTooLate() const = 0;
    [[nodiscard]] virtual QString deleteQuestion(const QString &title) const = 0;
    // Names for screen readers and the keyboard path.
    [[nodiscard]] virtual QString back() const = 0;
    [[nodiscard]] virtual QString previousDay() const = 0;
    [[nodiscard]] virtual QString nextDay() const = 0;
    // A calendar cell: the written-out day and how many events it holds.
    [[nodiscard]] virtual QString calendarDay(const QString &day, int events) const = 0;
    // A schedule card: its title, its date and kind, and the countdown ("D-3").
    [[nodiscard]] virtual QString cardName(const QString &title, const QString &when,
                                           const QString &countdown) const = 0;
    // A lunar month and day as the date button shows them.
    [[nodiscard]] virtual QString lunarDate(int month, int day) const = 0;
    // The same for a day of a leap month.
    [[nodiscard]] virtual QString lunarLeapDate(int month, int day) const = 0;
    // The lunar date picker: its title, the names of its year, month and day controls, a month
    // in its list, a day of its grid for screen readers (with the solar date written out) and the
    // line that tells the solar date of the chosen day.
    [[nodiscard]] virtual QString lunarPickerTitle() const = 0;
    [[nodiscard]] virtual QString lunarYear() const = 0;
    [[nodiscard]] virtual QString lunarMonth() const = 0;
    [[nodiscard]] virtual QString lunarDays() const = 0;
    [[nodiscard]] virtual QString lunarMonthName(int month) const = 0;
    [[nodiscard]] virtual QString lunarLeapMonthName(int month) const = 0;
    [[nodiscard]] virtual QString lunarDayName(int day, const QString &solarDate) const = 0;
    [[nodiscard]] virtual QString solarDateIs(const QString &solarDate) const = 0;
    // The title of an advance reminder: `days` before the event on `date` (written out).
    [[nodiscard]] virtual QString advanceReminder(const QString &title, int days, const QString &date) const = 0;

    [[nodiscard]] static const ScheduleTexts &of(const AppLocalizations &l10n);
};

} // namespace zevrin
