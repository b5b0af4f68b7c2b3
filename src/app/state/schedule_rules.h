#pragma once

#include "state/vault_controller.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zevrin {

// What the Schedule section shows and how it counts: the rules its screens follow, kept apart from
// the widgets so that tests drive them directly.

enum class ScheduleView
{
    list,
    month,
    week,
    day
};
enum class TypeFilter
{
    all,
    anniversary,
    expiry
};

// "Anniversary" keeps birthdays too; "Due date" keeps only due dates.
[[nodiscard]] bool passesFilter(EventKind kind, TypeFilter filter);
[[nodiscard]] QList<ScheduleItem> filterItems(const QList<ScheduleItem> &items, TypeFilter filter);

// The items whose occurrence falls on the local calendar day `day`.
[[nodiscard]] QList<ScheduleItem> itemsOnDay(const QList<ScheduleItem> &items, QDate day);

// The number of calendar days from today to the occurrence's day. Counted on dates, not as
// elapsed 24-hour periods, so a daylight-saving change in between does not take a day off.
[[nodiscard]] int daysUntil(const QDateTime &now, const QDateTime &occurrence);

// "D-DAY" for 0, "D-" and the number for 1 or more, "Past" below 0 (the same in every language).
[[nodiscard]] QString countdownText(int days);

// One-time due dates show their year; yearly items show month and day only.
[[nodiscard]] bool showsYear(const ScheduleItem &item);

// The calendar's span: 1 January 2000 to 1 January 2100.
[[nodiscard]] QDate firstCalendarDay();
[[nodiscard]] QDate lastCalendarDay();
[[nodiscard]] QDate clampToCalendar(QDate day);

// The Sunday on or before `day`.
[[nodiscard]] QDate weekStart(QDate day);
// The days a month page shows: whole weeks from Sunday, from the week of the 1st to the week of the
// last day.
[[nodiscard]] QList<QDate> monthPageDays(QDate anyDayOfMonth);
// The seven days of the week of `day`, from Sunday.
[[nodiscard]] QList<QDate> weekPageDays(QDate day);

} // namespace zevrin
