#include "state/schedule_occurrence.h"

namespace zevrin {

namespace {
// A day beyond the end of its month carries into the next month (31 April is 1 May).
QDateTime atNine(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return QDateTime(first.addDays(day - 1), QTime(9, 0));
}
} // namespace

// Solar arithmetic only; lunar dates are placed on the same month and day of the solar calendar
// until the lunar conversion is wired in.
QDateTime scheduleOccurrence(const EventDate &date, const QDateTime &now)
{
    const bool yearly = date.kind != EventKind::expiry || date.repeatYearly;
    const int year = now.date().year();
    if (!yearly)
        return atNine(date.year.value_or(year), date.month, date.day);
    const QDateTime thisYear = atNine(year, date.month, date.day);
    return thisYear > now ? thisYear : atNine(year + 1, date.month, date.day);
}

} // namespace zevrin
