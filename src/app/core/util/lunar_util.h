#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zevrin {

// A day of a lunar calendar. `year` is numbered like the solar year in which the lunar year begins
// (Chinese lunar 2025-1-1 is 29 January 2025).
struct LunarDate
{
    int year = 0;
    int month = 1; // 1 to 12, also for a leap month
    int day = 1;
    bool isLeap = false;

    friend bool operator==(const LunarDate &, const LunarDate &) = default;
};

// One month of a lunar year as that year has it.
struct LunarMonth
{
    int month = 1; // 1 to 12, also for a leap month
    bool isLeap = false;
    int days = 29; // 29 or 30

    friend bool operator==(const LunarMonth &, const LunarMonth &) = default;
};

// The lunisolar calendars share their rules but not their day: each country reckons the new moon
// in its own zone (China UTC+8, Korea UTC+9, Vietnam UTC+7), so a new moon near midnight starts
// the month on different days. A stored lunar month and day keep their meaning in each.
enum class LunarCalendarKind
{
    chinese,
    korean,
    vietnamese
};

// Conversions between a lunar calendar and the solar (Gregorian) calendar. A month number is 1 to
// 12; its negative stands for the leap month that follows that month.
//
// The lunar years 1900 to 2100 come from tables of the published calendars; ICU computes the years
// outside them (its Chinese calendar for the Chinese and Vietnamese ones, its Dangi calendar for the
// Korean one), which is an astronomical approximation that can be a day off in some months. Each
// lunar year is worked out once and kept.
class LunarUtil
{
public:
    // The calendar the operations without a kind use; Chinese unless the user chose another.
    static void setCalendar(LunarCalendarKind kind);
    [[nodiscard]] static LunarCalendarKind calendar();

    // The solar day of the lunar date. Throws LunarDateError for a date the lunar year does not have.
    [[nodiscard]] static QDate lunarToSolar(int month, int day, int year);
    [[nodiscard]] static QDate lunarToSolar(LunarCalendarKind kind, int month, int day, int year);

    // Like lunarToSolar, but a date the year lacks becomes the nearest one it has: a missing leap
    // month becomes the ordinary month of the same number, a day past the end of the month becomes
    // its last day (30 -> 29), a day below 1 the first and a month outside 1 to 12 the nearest month.
    [[nodiscard]] static QDate lunarToSolarOrNearest(int month, int day, int year);

    // The months of lunar year `year` in their order, a leap month right after the month it
    // follows, each with its length. Throws LunarDateError for a year no source covers.
    [[nodiscard]] static QList<LunarMonth> monthsOf(int year);
    [[nodiscard]] static QList<LunarMonth> monthsOf(LunarCalendarKind kind, int year);

    // The lunar day of the solar day `date`.
    [[nodiscard]] static LunarDate solarToLunar(QDate date);
    [[nodiscard]] static LunarDate solarToLunar(LunarCalendarKind kind, QDate date);

    // The first 09:00 local time strictly after `now` on which the lunar month and day fall. The
    // lunar years numbered like now's solar year and the three after it are tried in turn.
    // Throws LunarDateError as soon as one of them lacks the date.
    [[nodiscard]] static QDateTime nextLunarOccurrence(int month, int day, const QDateTime &now);

    // The same search, taking the nearest date in a year that lacks the exact one; never throws.
    [[nodiscard]] static QDateTime nextLunarOccurrenceOrNearest(int month, int day, const QDateTime &now);

    // The small label under a solar day of the schedule calendar: the lunar day ("15"), or on the
    // first day of a lunar month the month and ".1" ("4.1"), with `leapPrefix` before a leap month
    // ("L4.1").
    [[nodiscard]] static QString lunarCellLabel(QDate date, const QString &leapPrefix);
};

} // namespace zevrin
