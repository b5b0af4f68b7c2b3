#pragma once

#include "data/models/event_date.h"

#include <QDate>
#include <QDateTime>

namespace zevrin {

class Clock;

// Birthdays, anniversaries and due dates with yearly repetition come back every year; a due date
// without it happens once.
[[nodiscard]] bool recursYearly(const EventDate &date);

// The day (year, month, day) with a day beyond the end of its month carried into the next month
// (29 February of a common year is 1 March, 31 April is 1 May) and month 0 taken as December of
// the year before.
[[nodiscard]] QDate normalisedDate(int year, int month, int day);

// The next occurrence of the event date at 09:00 local time, measured from `now`. A yearly date
// gives the first occurrence strictly after `now`; a one-time date gives the date itself (in the
// year of `now` when it has none), even when that lies in the past.
//
// A yearly lunar date that a lunar year does not have is taken as the nearest day that year has:
// a leap month the year lacks becomes the ordinary month of the same number, a day past the end of
// the month (30 in a 29-day month, or 31 picked on a solar date picker) becomes the month's last
// day. So one odd date never keeps the schedule or the reminders of other memos from being built.
[[nodiscard]] QDateTime baseOccurrence(const EventDate &date, const QDateTime &now);
[[nodiscard]] QDateTime baseOccurrence(const EventDate &date, const Clock &clock);

// When an advance reminder fires for an occurrence.
struct PreAlarmDuration
{
    // One day and one week are exact elapsed seconds (so across a daylight-saving change the wall
    // clock shows 08:00 or 10:00); one month is the same day and time of the month before,
    // normalised, with seconds dropped (31 March gives 3 March, or 2 March in a leap year).
    [[nodiscard]] static QDateTime before(PreAlarm alarm, const QDateTime &occurrence);
};

} // namespace zevrin
