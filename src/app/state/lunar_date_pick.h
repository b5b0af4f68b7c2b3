#pragma once

#include "core/util/lunar_util.h"

#include <QDate>
#include <QList>

#include <optional>

namespace zevrin {

// What the lunar date picker holds, without its widgets: a lunar year, one of that year's months
// (its leap month included) and one of that month's days. Only dates the year really has can be
// held: every change keeps the day within the month's 29 or 30 days and the month within the year.
class LunarDatePick
{
public:
    // The years the picker offers: those of the published calendars, which are exact.
    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = 2100;

    // Starts on `initial` when given (a date the year lacks becomes the nearest one it has: an
    // ordinary month for a missing leap month, the last day for a day past the end), else on the
    // lunar day of `today`.
    LunarDatePick(const std::optional<LunarDate> &initial, QDate today);

    // A date as an event date stores it: the lunar year, the month (its negative for a leap month)
    // and the day. Nothing when the numbers cannot be a lunar date at all (a month 0 or above 12).
    [[nodiscard]] static std::optional<LunarDate> fromStored(int year, int month, int day);
    // The stored month of a lunar date: its number, negative for a leap month.
    [[nodiscard]] static int storedMonth(const LunarDate &date) { return date.isLeap ? -date.month : date.month; }

    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] const QList<LunarMonth> &months() const { return m_months; }
    [[nodiscard]] int monthIndex() const { return m_monthIndex; }
    [[nodiscard]] const LunarMonth &month() const { return m_months.at(m_monthIndex); }
    [[nodiscard]] int day() const { return m_day; }
    [[nodiscard]] LunarDate chosen() const;

    // The solar day on which day `day` of the chosen month falls (invalid for a day it lacks).
    [[nodiscard]] QDate solarDateOf(int day) const;

    // Another year: the same month when that year has it (a leap month the year lacks becomes the
    // ordinary month of the same number), the day kept or cut to the month's last.
    void setYear(int year);
    void setMonthIndex(int index);
    // One month back or on, across the year's end; stops at the ends of the offered years.
    void stepMonth(int delta);
    void setDay(int day);

private:
    void load(int year, int month, bool leap, int day);

    int m_year = kFirstYear;
    QList<LunarMonth> m_months;
    int m_monthIndex = 0;
    int m_day = 1;
};

} // namespace zevrin
