/*
 * Holds a position in the lunar calendar as a year, an index into that year's month list and a
 * day. load() is the one place that changes the year and its list together; the constructor,
 * setYear() and stepMonth() go through it, so the index and day are fitted to the new list each
 * time.
 */
#include "state/lunar_date_pick.h"

#include <algorithm>

namespace zevrin {

LunarDatePick::LunarDatePick(const std::optional<LunarDate> &initial, QDate today)
{
    LunarDate start{.year = kFirstYear, .month = 1, .day = 1, .isLeap = false};
    if (initial)
        start = *initial;
    else if (today.isValid())
        start = LunarUtil::solarToLunar(today);
    load(start.year, start.month, start.isLeap, start.day);
}

std::optional<LunarDate> LunarDatePick::fromStored(int year, int month, int day)
{
    // Month -4 passes and becomes month 4 with isLeap set. Year and day are not checked here;
    // load() clamps them later.
    if (month == 0 || month < -12 || month > 12)
        return std::nullopt;
    return LunarDate{.year = year, .month = month < 0 ? -month : month, .day = day, .isLeap = month < 0};
}

void LunarDatePick::load(int year, int month, bool leap, int day)
{
    m_year = std::clamp(year, kFirstYear, kLastYear);
    m_months = LunarUtil::monthsOf(m_year);
    const int wanted = std::clamp(month, 1, 12);
    // The leap month when the year has it, else the ordinary month of that number.
    const auto sameMonth = [&](bool asLeap) {
        return std::find_if(m_months.cbegin(), m_months.cend(), [&](const LunarMonth &candidate) {
            return candidate.month == wanted && candidate.isLeap == asLeap;
        });
    };
    auto found = leap ? sameMonth(true) : m_months.cend();
    if (found == m_months.cend())
        found = sameMonth(false);
    // The index is a place in the list, not a month number: after a leap month 4, month 5 sits at
    // index 5 instead of 4.
    m_monthIndex = static_cast<int>(found - m_months.cbegin());
    m_day = std::clamp(day, 1, m_months.at(m_monthIndex).days);
}

LunarDate LunarDatePick::chosen() const
{
    const LunarMonth &chosenMonth = month();
    return LunarDate{.year = m_year, .month = chosenMonth.month, .day = m_day, .isLeap = chosenMonth.isLeap};
}

QDate LunarDatePick::solarDateOf(int day) const
{
    const LunarMonth &chosenMonth = month();
    if (day < 1 || day > chosenMonth.days)
        return {};
    return LunarUtil::lunarToSolar(storedMonth(chosen()), day, m_year);
}

void LunarDatePick::setYear(int year)
{
    // A copy, not a reference: load() replaces m_months, and month() points into that list.
    const LunarMonth current = month();
    load(year, current.month, current.isLeap, m_day);
}

void LunarDatePick::setMonthIndex(int index)
{
    m_monthIndex = std::clamp(index, 0, static_cast<int>(m_months.size()) - 1);
    // The cut is lasting: going from day 30 to a month of 29 days and back leaves day 29.
    m_day = std::min(m_day, month().days);
}

void LunarDatePick::stepMonth(int delta)
{
    // Kept aside because load() below resets m_day to 1.
    const int wantedDay = m_day;
    int index = m_monthIndex + delta;
    while (index < 0 && m_year > kFirstYear) {
        // Going back, the earlier year is loaded first because its own length is added: index -1
        // becomes 11 with 12 months, or 12 with 13.
        load(m_year - 1, 1, false, 1);
        index += static_cast<int>(m_months.size());
    }
    while (index >= m_months.size() && m_year < kLastYear) {
        // Going on, the length of the year being left is taken off before the next one replaces
        // the list: index 12 of 12 becomes 0.
        index -= static_cast<int>(m_months.size());
        load(m_year + 1, 1, false, 1);
    }
    // Beyond the first or last offered year the loops stop with the index still outside the list,
    // and this holds it at the end month.
    m_monthIndex = std::clamp(index, 0, static_cast<int>(m_months.size()) - 1);
    m_day = std::clamp(wantedDay, 1, month().days);
}

void LunarDatePick::setDay(int day)
{
    m_day = std::clamp(day, 1, month().days);
}

} // namespace zevrin
