/*
 * Turns an event date into the local date-time at which it happens, and that into the moment of an
 * advance reminder. Yearly solar dates are tried in the current year, then the next; yearly lunar
 * ones go to LunarUtil. Solar dates and the one-month reminder share the same normalisation.
 */
#include "core/util/event_occurrence.h"

#include "core/util/clock.h"
#include "core/util/lunar_util.h"

#include <QTime>

namespace zevrin {

namespace {

constexpr int kOccurrenceHour = 9;
constexpr qint64 kSecondsPerDay = 86'400;
constexpr qint64 kSecondsPerWeek = 7 * kSecondsPerDay;

QDateTime localAt(QDate date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute));
}

} // namespace

bool recursYearly(const EventDate &date)
{
    return date.kind == EventKind::birthday || date.kind == EventKind::anniversary || date.repeatYearly;
}

QDate normalisedDate(int year, int month, int day)
{
    // Counting from the first of January lets months and days of any size carry over.
    return QDate(year, 1, 1).addMonths(month - 1).addDays(static_cast<qint64>(day) - 1);
}

QDateTime baseOccurrence(const EventDate &date, const QDateTime &now)
{
    // The year is read in local time, since around New Year UTC can be in a different one.
    const QDateTime localNow = now.toLocalTime();
    const int year = localNow.date().year();
    if (!recursYearly(date)) {
        // One-time dates are always solar, whatever the calendar field holds.
        return localAt(normalisedDate(date.year.value_or(year), date.month, date.day), kOccurrenceHour, 0);
    }
    if (date.calendar == CalendarType::lunar)
        return LunarUtil::nextLunarOccurrenceOrNearest(date.month, date.day, localNow);

    const QDateTime thisYear = localAt(normalisedDate(year, date.month, date.day), kOccurrenceHour, 0);
    if (thisYear > localNow)
        return thisYear;
    // Also reached at exactly 09:00 on the day, as the comparison is strict.
    return localAt(normalisedDate(year + 1, date.month, date.day), kOccurrenceHour, 0);
}

QDateTime baseOccurrence(const EventDate &date, const Clock &clock)
{
    return baseOccurrence(date, clock.now());
}

QDateTime PreAlarmDuration::before(PreAlarm alarm, const QDateTime &occurrence)
{
    switch (alarm) {
    case PreAlarm::oneDay:
        return occurrence.addSecs(-kSecondsPerDay);
    case PreAlarm::oneWeek:
        return occurrence.addSecs(-kSecondsPerWeek);
    case PreAlarm::oneMonth:
        break;
    }
    // Months differ in length, so this step works on the calendar: 15 January passes month 0,
    // which counts back from 1 January to give 15 December of the year before.
    const QDateTime local = occurrence.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return localAt(normalisedDate(date.year(), date.month() - 1, date.day()), time.hour(), time.minute());
}

} // namespace zevrin
