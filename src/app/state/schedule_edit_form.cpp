/*
 * Holds the values of a schedule item being edited and turns them into the event date and memo to
 * store. The constructor copies an existing memo or starts empty, then takes a snapshot that
 * isDirty() compares against. Choosing a kind or repetition that makes the item a one-time due
 * date can clear its date. Before a save, problem() must report none; basis() and buildMemo() then
 * describe the same record. A month may be negative for a lunar leap month, so solar date
 * arithmetic takes its absolute value.
 */
#include "state/schedule_edit_form.h"

#include "data/models/uuid.h"
#include "state/lunar_date_pick.h"

#include <algorithm>

namespace zevrin {

ScheduleEditForm::ScheduleEditForm(const std::optional<PasswordEntry> &entry, QDate today)
    : m_entry(entry), m_newId(entry ? entry->id : newUuid()), m_today(today)
{
    if (entry) {
        title = entry->title;
        notes = entry->note;
        if (const std::optional<EventDate> &event = entry->eventDate) {
            m_kind = event->kind;
            m_calendar = event->calendar;
            m_repeat = event->repeatYearly;
            m_alarms = event->preAlarms;
            // A date stored without a year gets the current one, so the pickers have a full date
            // to start from. The snapshot is taken afterwards, so this filled-in year does not
            // make the form dirty.
            m_date = RawDate{event->year.value_or(today.year()), event->month, event->day};
        }
    }
    // Has to stay last: a field filled after the snapshot would make a freshly opened form look
    // edited.
    m_opened = values();
}

ScheduleEditForm::Values ScheduleEditForm::values() const
{
    QList<PreAlarm> alarms = m_alarms;
    // Sorts the copy only; m_alarms keeps the order of ticking, and that order goes into
    // buildEventDate().
    std::sort(alarms.begin(), alarms.end());
    return {title, notes, m_kind, m_calendar, m_repeat, std::move(alarms), m_date};
}

bool ScheduleEditForm::isDirty() const
{
    return !(values() == m_opened);
}

bool ScheduleEditForm::hasExtras() const
{
    return m_entry && (!m_entry->password.isEmpty() || !m_entry->attachments.isEmpty() || !m_entry->url.isEmpty() ||
                       !m_entry->userId.isEmpty() || m_entry->categoryId.has_value());
}

void ScheduleEditForm::setKind(EventKind kind)
{
    m_kind = kind;
    dropPastDate();
}

void ScheduleEditForm::setRepeatYearly(bool repeat)
{
    m_repeat = repeat;
    dropPastDate();
}

void ScheduleEditForm::setAlarm(PreAlarm alarm, bool on)
{
    // Removing first keeps an alarm from being listed twice when it is switched on again; it then
    // moves to the end.
    m_alarms.removeAll(alarm);
    if (on)
        m_alarms.append(alarm);
}

void ScheduleEditForm::pickDate(QDate date)
{
    // An invalid date is ignored, and the earlier pick stays.
    if (date.isValid())
        m_date = RawDate{date.year(), date.month(), date.day()};
}

void ScheduleEditForm::pickLunarDate(const LunarDate &date)
{
    m_date = RawDate{date.year, LunarDatePick::storedMonth(date), date.day};
}

void ScheduleEditForm::dropPastDate()
{
    if (!isOneTime() || !m_date)
        return;
    // A stored day the month lacks (31 April) counts as the day it carries over to; a leap month
    // picked while the date was lunar counts as its ordinary month.
    const QDate day = QDate(m_date->year, qAbs(m_date->month), 1).addDays(m_date->day - 1);
    // For 31 April 2025 the day above is 1 May, 30 days after 1 April. With today at 1 May the
    // date stays; from 2 May on it is cleared.
    if (day < m_today)
        m_date.reset();
}

QDate ScheduleEditForm::firstPickable() const
{
    return isOneTime() ? m_today : QDate(1900, 1, 1);
}

QDate ScheduleEditForm::initialPick() const
{
    QDate initial = m_today;
    if (m_date) {
        // A lunar 30 February has no solar counterpart, so the picker opens on 1 February of that
        // year.
        const QDate stored(m_date->year, qAbs(m_date->month), m_date->day);
        initial = stored.isValid() ? stored : QDate(m_date->year, qAbs(m_date->month), 1);
    }
    // Keeps the starting day within the picker's lower bound: a one-time due date that has passed
    // opens on today.
    return std::max(initial, firstPickable());
}

std::optional<LunarDate> ScheduleEditForm::initialLunarPick() const
{
    if (!m_date)
        return std::nullopt;
    return LunarDatePick::fromStored(m_date->year, m_date->month, m_date->day);
}

ScheduleEditForm::Problem ScheduleEditForm::problem() const
{
    // Text made only of spaces counts as empty, because buildMemo() trims both fields before
    // storing them.
    if (title.trimmed().isEmpty() || notes.trimmed().isEmpty())
        return Problem::titleOrNotesEmpty;
    if (!m_date)
        return Problem::noDate;
    // A lunar month has 29 or 30 days; a 31st picked on the solar picker would never occur.
    if (!isOneTime() && m_calendar == CalendarType::lunar && m_date->day > 30)
        return Problem::lunarDayTooLate;
    return Problem::none;
}

EventDate ScheduleEditForm::buildEventDate() const
{
    // Today stands in when no date is picked, so the result is defined even then; problem()
    // reports that state as noDate.
    const RawDate date = m_date.value_or(RawDate{m_today.year(), m_today.month(), m_today.day()});
    const bool expiry = m_kind == EventKind::expiry;
    // Only a lunar date has leap months; on the solar calendar the month is its ordinary number.
    const int month = usesLunar() ? date.month : qAbs(date.month);
    // The form's own choices stay untouched here, so they come back when the user switches the
    // kind again. An anniversary with repetition and alarms still ticked is stored without them,
    // and a one-time due date is stored as solar even while lunar is selected.
    return EventDate(month, date.day, date.year, m_kind, isOneTime() ? CalendarType::solar : m_calendar,
                     expiry && m_repeat, expiry ? m_alarms : QList<PreAlarm>{});
}

ChangeBasis ScheduleEditForm::basis() const
{
    if (m_entry)
        return ChangeBasis::asRead(ChangeBasis::Record::memo, m_entry->id, m_entry->updatedAt);
    return ChangeBasis::newRecord(ChangeBasis::Record::memo, m_newId);
}

PasswordEntry ScheduleEditForm::buildMemo(const std::optional<PasswordEntry> &stored, Timestamp now) const
{
    const QString cleanTitle = title.trimmed();
    const QString cleanNotes = notes.trimmed();
    if (stored)
        return stored->copyWith({.title = cleanTitle, .note = cleanNotes, .eventDate = buildEventDate()}, now);
    PasswordEntry memo = PasswordEntry::create(cleanTitle, cleanNotes, QString(), now);
    // Must be the id that basis() reports for a new item.
    memo.id = m_newId;
    memo.eventDate = buildEventDate();
    return memo;
}

} // namespace zevrin
