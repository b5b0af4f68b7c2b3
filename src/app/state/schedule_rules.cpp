/*
 * Filters schedule items, counts days and lays out calendar pages, without keeping any state.
 * Filtered lists are copies in the order of the input. Both page functions begin at weekStart(),
 * so month and week pages agree that a week starts on Sunday.
 */
#include "state/schedule_rules.h"

namespace zevrin {

bool passesFilter(EventKind kind, TypeFilter filter)
{
    switch (filter) {
    case TypeFilter::all:
        return true;
    case TypeFilter::anniversary:
        return kind != EventKind::expiry;
    case TypeFilter::expiry:
        return kind == EventKind::expiry;
    }
    // Reached only by a value outside the enumerators, which then hides nothing.
    return true;
}

QList<ScheduleItem> filterItems(const QList<ScheduleItem> &items, TypeFilter filter)
{
    QList<ScheduleItem> kept;
    for (const ScheduleItem &item : items) {
        if (passesFilter(item.kind, filter))
            kept.append(item);
    }
    return kept;
}

QList<ScheduleItem> itemsOnDay(const QList<ScheduleItem> &items, QDate day)
{
    QList<ScheduleItem> onDay;
    for (const ScheduleItem &item : items) {
        if (item.date.date() == day)
            onDay.append(item);
    }
    return onDay;
}

int daysUntil(const QDateTime &now, const QDateTime &occurrence)
{
    // From 23:50 on 1 May to 09:00 on 3 May this gives 2, although only about 33 hours lie
    // between. An earlier day gives a negative number.
    return static_cast<int>(now.date().daysTo(occurrence.date()));
}

QString countdownText(int days)
{
    if (days == 0)
        return QStringLiteral("D-DAY");
    if (days > 0)
        return QStringLiteral("D-%1").arg(days);
    return QStringLiteral("Past");
}

bool showsYear(const ScheduleItem &item)
{
    return item.kind == EventKind::expiry && !item.repeatYearly;
}

QDate firstCalendarDay()
{
    return {2000, 1, 1};
}

QDate lastCalendarDay()
{
    return {2100, 1, 1};
}

QDate clampToCalendar(QDate day)
{
    // An invalid date has no place on the calendar and goes to its first day.
    if (!day.isValid() || day < firstCalendarDay())
        return firstCalendarDay();
    return day > lastCalendarDay() ? lastCalendarDay() : day;
}

// The remainder turns Sunday's 7 into 0, so a Sunday is its own start, while a Wednesday (3) goes
// back three days.
QDate weekStart(QDate day)
{
    // Qt numbers Monday 1 to Sunday 7.
    return day.addDays(-(day.dayOfWeek() % 7));
}

QList<QDate> monthPageDays(QDate anyDayOfMonth)
{
    if (!anyDayOfMonth.isValid())
        return {};
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    QList<QDate> days;
    // Runs past the month's end until the next Sunday, which is not added. April 2025 starts on a
    // Tuesday and ends on a Wednesday, so its page runs from 30 March to 3 May, 35 days.
    for (QDate day = weekStart(first); day <= last || day.dayOfWeek() != 7; day = day.addDays(1))
        days.append(day);
    return days;
}

QList<QDate> weekPageDays(QDate day)
{
    QList<QDate> days;
    if (!day.isValid())
        return days;
    const QDate start = weekStart(day);
    for (int i = 0; i < 7; ++i)
        days.append(start.addDays(i));
    return days;
}

} // namespace zevrin
