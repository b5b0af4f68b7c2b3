#include "core/util/lunar_util.h"

#include "core/util/lunar_date_error.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

namespace zevrin {

namespace {

// ICU numbers Chinese years continuously from 2637 BCE; the lunar year that begins in solar year Y
// has the extended year Y + 2637.
constexpr int kExtendedYearOffset = 2637;
// Beyond these the astronomical computation is of no use to a schedule, and the year arithmetic
// stays far from overflow.
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;
constexpr double kMsPerDay = 86'400'000.0;
constexpr qint64 kUnixEpochJulianDay = 2'440'588; // 1970-01-01

// Both sides of every conversion work in GMT: the Chinese calendar's day boundaries and the solar
// day we read off are then the same instant. Mixing zones (the Chinese side in GMT, the solar side
// in the user's zone) shifts every date by a day east or west of Greenwich. The solar side is done
// with whole days since the Unix epoch, which is exactly the Gregorian calendar in GMT.
// ICU calendars are not thread-safe, so each thread gets its own; building one is costly, so it is
// kept for the thread's life.
icu::Calendar &chineseCalendar()
{
    thread_local const std::unique_ptr<icu::Calendar> calendar = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Calendar> made(
            icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale("@calendar=chinese"), status));
        if (U_FAILURE(status) || !made || std::strcmp(made->getType(), "chinese") != 0)
            throw std::runtime_error("ICU has no Chinese calendar");
        // A date the year lacks must be refused, not rolled into the next month.
        made->setLenient(false);
        return made;
    }();
    return *calendar;
}

UDate udateOf(QDate date)
{
    // Noon keeps the instant well inside the day whatever rounding ICU applies.
    return static_cast<double>(date.toJulianDay() - kUnixEpochJulianDay) * kMsPerDay + kMsPerDay / 2;
}

QDate dateOf(UDate time)
{
    return QDate::fromJulianDay(static_cast<qint64>(std::floor(time / kMsPerDay)) + kUnixEpochJulianDay);
}

std::optional<LunarDate> fieldsOf(const icu::Calendar &calendar)
{
    UErrorCode status = U_ZERO_ERROR;
    LunarDate date;
    date.year = calendar.get(UCAL_EXTENDED_YEAR, status) - kExtendedYearOffset;
    date.month = calendar.get(UCAL_MONTH, status) + 1;
    date.isLeap = calendar.get(UCAL_IS_LEAP_MONTH, status) != 0;
    date.day = calendar.get(UCAL_DATE, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return date;
}

std::optional<QDate> tryLunarToSolar(const LunarDate &wanted)
{
    if (wanted.year < kMinYear || wanted.year > kMaxYear || wanted.month < 1 || wanted.month > 12 || wanted.day < 1 ||
        wanted.day > 30)
        return std::nullopt;

    icu::Calendar &calendar = chineseCalendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, wanted.year + kExtendedYearOffset);
    calendar.set(UCAL_MONTH, wanted.month - 1);
    calendar.set(UCAL_IS_LEAP_MONTH, wanted.isLeap ? 1 : 0);
    calendar.set(UCAL_DATE, wanted.day);
    const UDate time = calendar.getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;

    // Even a strict calendar moves a leap month the year lacks onto the next month without an
    // error, so the date only counts when it reads back as asked.
    calendar.setTime(time, status);
    if (U_FAILURE(status) || fieldsOf(calendar) != wanted)
        return std::nullopt;
    return dateOf(time);
}

QString describe(int month, int day, int year)
{
    return QStringLiteral("lunar %1-%2%3-%4")
        .arg(year)
        .arg(month < 0 ? QStringLiteral("leap ") : QString())
        .arg(month < 0 ? -static_cast<qint64>(month) : month)
        .arg(day);
}

QDateTime atNine(QDate date)
{
    return QDateTime(date, QTime(9, 0));
}

template <typename Convert> QDateTime searchNext(int month, int day, const QDateTime &now, Convert convert)
{
    // The search starts with the lunar year numbered like the current solar year: a date of the
    // previous lunar year that falls in January or February is not considered.
    const int year = now.toLocalTime().date().year();
    for (int candidateYear = year; candidateYear <= year + 3; ++candidateYear) {
        const QDateTime candidate = atNine(convert(month, day, candidateYear));
        if (candidate > now)
            return candidate;
    }
    return atNine(convert(month, day, year + 1));
}

} // namespace

QDate LunarUtil::lunarToSolar(int month, int day, int year)
{
    if (month != std::numeric_limits<int>::min()) {
        if (const std::optional<QDate> solar = tryLunarToSolar({year, month < 0 ? -month : month, day, month < 0}))
            return *solar;
    }
    throw LunarDateError(describe(month, day, year).toStdString() + " does not exist");
}

QDate LunarUtil::lunarToSolarOrNearest(int month, int day, int year)
{
    const int ordinary = static_cast<int>(std::clamp<qint64>(qAbs(static_cast<qint64>(month)), 1, 12));
    const int wantedDay = std::clamp(day, 1, 30);
    // Keep the leap month if the year has it, then give up days from the end of the month: lunar
    // months have 29 or 30 days, so one step back always suffices.
    const bool wantsLeap = month < 0;
    for (const bool leap : {true, false}) {
        if (leap && !wantsLeap)
            continue;
        for (int tryDay = wantedDay; tryDay >= std::min(wantedDay, 29); --tryDay) {
            if (const std::optional<QDate> solar = tryLunarToSolar({year, ordinary, tryDay, leap}))
                return *solar;
        }
    }
    throw LunarDateError(describe(month, day, year).toStdString() + " lies outside the supported years");
}

LunarDate LunarUtil::solarToLunar(QDate date)
{
    if (!date.isValid())
        throw std::invalid_argument("solarToLunar needs a valid date");
    icu::Calendar &calendar = chineseCalendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar.clear();
    calendar.setTime(udateOf(date), status);
    const std::optional<LunarDate> lunar = U_SUCCESS(status) ? fieldsOf(calendar) : std::nullopt;
    if (!lunar)
        throw std::invalid_argument("solarToLunar: date outside the calendar's range");
    return *lunar;
}

QDateTime LunarUtil::nextLunarOccurrence(int month, int day, const QDateTime &now)
{
    return searchNext(month, day, now, &LunarUtil::lunarToSolar);
}

QDateTime LunarUtil::nextLunarOccurrenceOrNearest(int month, int day, const QDateTime &now)
{
    return searchNext(month, day, now, &LunarUtil::lunarToSolarOrNearest);
}

QString LunarUtil::lunarCellLabel(QDate date, const QString &leapPrefix)
{
    const LunarDate lunar = solarToLunar(date);
    if (lunar.day != 1)
        return QString::number(lunar.day);
    return (lunar.isLeap ? leapPrefix : QString()) + QString::number(lunar.month) + QStringLiteral(".1");
}

} // namespace zevrin
