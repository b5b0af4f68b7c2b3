/*
 * Supplies the English wording of the Schedule section through the ScheduleTexts interface. Most
 * methods return a fixed literal, while those with parameters build a phrase from the values
 * passed in, and calendarDay() and advanceReminder() also choose the phrase by a number. The class
 * holds no fields, so results depend on the arguments alone. Dates arrive either as ready text or
 * as plain month and day numbers; no calendar conversion happens here.
 */
#pragma once

#include "l10n/schedule/schedule_texts.h"

namespace zevrin {

// Has to override every pure virtual of ScheduleTexts: one left out makes this class abstract, and
// it can no longer be created.
class ScheduleTextsEn : public ScheduleTexts
{
public:
    QString title() const override { return QStringLiteral("Schedule"); }
    QString addSchedule() const override { return QStringLiteral("Add schedule"); }
    QString editSchedule() const override { return QStringLiteral("Edit schedule"); }
    QString viewList() const override { return QStringLiteral("List"); }
    QString viewMonth() const override { return QStringLiteral("Month"); }
    QString viewWeek() const override { return QStringLiteral("Week"); }
    QString viewDay() const override { return QStringLiteral("Day"); }
    QString filterAll() const override { return QStringLiteral("All"); }
    QString kindAnniversary() const override { return QStringLiteral("Anniversary"); }
    QString kindExpiry() const override { return QStringLiteral("Due date"); }
    QString kindBirthday() const override { return QStringLiteral("Birthday"); }
    QString emptyTitle() const override { return QStringLiteral("No reminders yet"); }
    QString emptyBody() const override { return QStringLiteral("Add a recurring event like a birthday."); }
    QString lunarMark() const override { return QStringLiteral("lunar"); }
    // A one-letter prefix for a leap month, where lunarLeapDate() writes the word "leap" out.
    QString leapPrefix() const override { return QStringLiteral("L"); }
    QString scheduleAdded() const override { return QStringLiteral("Schedule added"); }
    QString deleteAction() const override { return QStringLiteral("Delete"); }
    QString save() const override { return QStringLiteral("Save"); }
    QString fieldTitle() const override { return QStringLiteral("Title"); }
    QString fieldNotes() const override { return QStringLiteral("Notes"); }
    QString selectDate() const override { return QStringLiteral("Select date"); }
    QString eventType() const override { return QStringLiteral("Event type"); }
    QString repeat() const override { return QStringLiteral("Repeat"); }
    QString oneTime() const override { return QStringLiteral("One-time"); }
    QString repeatsYearly() const override { return QStringLiteral("Repeats yearly"); }
    QString solar() const override { return QStringLiteral("Solar"); }
    QString lunar() const override { return QStringLiteral("Lunar"); }
    QString alarms() const override { return QStringLiteral("Alarms (multiple allowed)"); }
    QString oneMonthBefore() const override { return QStringLiteral("1 month before"); }
    QString oneWeekBefore() const override { return QStringLiteral("1 week before"); }
    QString oneDayBefore() const override { return QStringLiteral("1 day before"); }
    QString extrasNote() const override
    {
        return QStringLiteral("This item also holds a password, attachments or other non-schedule details.");
    }
    QString fullEditor() const override { return QStringLiteral("Full editor"); }
    QString unsavedDraftTitle() const override { return QStringLiteral("Save changes?"); }
    QString leaveDraftQuestion() const override
    {
        // Shares its title, unsavedDraftTitle(), with fullEditorDraftQuestion(). The two differ in
        // what happens next: leaving the editor, or opening the full one.
        return QStringLiteral("This event has unsaved changes. Save them before you leave, or discard them?");
    }
    QString fullEditorDraftQuestion() const override
    {
        return QStringLiteral(
            "This event has unsaved changes. Save them before the full editor opens, or discard them?");
    }
    QString discardChanges() const override { return QStringLiteral("Discard"); }
    QString removeSchedule() const override { return QStringLiteral("Remove schedule"); }
    QString titleAndContentRequired() const override { return QStringLiteral("Title and content are required"); }
    // The trailing colon and space are meant for a reason appended by the caller, since this
    // method takes no argument.
    QString changeFailed() const override { return QStringLiteral("Change failed: "); }
    QString lunarDayTooLate() const override
    {
        // Lunar months never reach 31 days, so a day that is valid in a solar month can be
        // refused.
        return QStringLiteral("A lunar month has 29 or 30 days. Pick another day.");
    }
    QString deleteQuestionTitle() const override { return QStringLiteral("Delete?"); }
    QString removeScheduleBody() const override
    {
        // Spells out that only the date goes and the item itself stays, which sets this apart from
        // deleteQuestion().
        return QStringLiteral("Drops the date and moves this back to Notes. Its content and attachments are kept.");
    }
    QString continueAction() const override { return QStringLiteral("Continue"); }
    QString scheduleRemoved() const override { return QStringLiteral("Schedule removed"); }
    QString cancel() const override { return QStringLiteral("Cancel"); }
    QString deleteQuestion(const QString &title) const override { return QStringLiteral("Delete \"%1\"?").arg(title); }
    QString back() const override { return QStringLiteral("Back"); }
    QString previousDay() const override { return QStringLiteral("Previous day"); }
    QString nextDay() const override { return QStringLiteral("Next day"); }
    QString calendarDay(const QString &day, int events) const override
    {
        // An empty day is read as its date alone, so a screen reader does not say "0 events" on
        // cell after cell.
        if (events == 0)
            return day;
        // English needs its own singular: 1 gives "1 event", while 2 falls through to "2 events".
        if (events == 1)
            return QStringLiteral("%1, 1 event").arg(day);
        // The day fills %1 first and the count then fills %2, so the order of the calls matters.
        return QStringLiteral("%1, %2 events").arg(day).arg(events);
    }
    QString cardName(const QString &title, const QString &when, const QString &countdown) const override
    {
        // All three values go in during one pass, so a title that contains "%2" is shown as typed
        // and does not take in the date.
        return QStringLiteral("%1, %2, %3").arg(title, when, countdown);
    }
    // Month before day, without padding: 8 and 5 give "Lunar 8/5".
    QString lunarDate(int month, int day) const override { return QStringLiteral("Lunar %1/%2").arg(month).arg(day); }
    QString lunarLeapDate(int month, int day) const override
    {
        return QStringLiteral("Lunar leap %1/%2").arg(month).arg(day);
    }
    QString lunarPickerTitle() const override { return QStringLiteral("Select lunar date"); }
    QString lunarYear() const override { return QStringLiteral("Lunar year"); }
    QString lunarMonth() const override { return QStringLiteral("Lunar month"); }
    QString lunarDays() const override { return QStringLiteral("Days of the lunar month"); }
    QString lunarMonthName(int month) const override { return QStringLiteral("Month %1").arg(month); }
    QString lunarLeapMonthName(int month) const override { return QStringLiteral("Leap month %1").arg(month); }
    QString lunarDayName(int day, const QString &solarDate) const override
    {
        // Day 15 with "September 17" reads "Day 15, solar September 17"; the solar date comes
        // already written out.
        return QStringLiteral("Day %1, solar %2").arg(day).arg(solarDate);
    }
    QString solarDateIs(const QString &solarDate) const override
    {
        return QStringLiteral("Solar date: %1").arg(solarDate);
    }
    QString advanceReminder(const QString &title, int days, const QString &date) const override
    {
        // One day ahead is worded as "Tomorrow", which also avoids "In 1 days".
        if (days == 1)
            return QStringLiteral("Tomorrow (%1): %2").arg(date, title);
        // The number goes in first because digits cannot contain a marker. Date and title then
        // fill %2 and %3 in a single pass, so a percent sign in the title stays as typed. For
        // "Rent", 7 and "March 10" the result is "In 7 days (March 10): Rent".
        return QStringLiteral("In %1 days (%2): %3").arg(days).arg(date, title);
    }
};

} // namespace zevrin
