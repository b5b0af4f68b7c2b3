#include "core/util/lunar_util.h"

#include "base/error.h"
#include "core/util/lunar_date_error.h"
#include "core/util/lunar_tables.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <QTime>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zevrin {

namespace {

// Beyond these ICU's astronomical computation is of no use to a schedule, and the year arithmetic
// stays far from overflow.
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;
constexpr double kMsPerDay = 86'400'000.0;
constexpr qint64 kUnixEpochJulianDay = 2'440'588; // 1970-01-01

std::atomic<LunarCalendarKind> chosenCalendar{LunarCalendarKind::chinese};

// One lunar year: the Julian day on which each month begins, leap month included, and the day the
// next year begins after the last.
struct LunarYear
{
    int leapMonth = 0; // the month the leap month follows; 0 when the year has none
    int monthCount = 12;
    std::array<qint64, 14> monthStarts{};

    [[nodiscard]] qint64 start() const { return monthStarts[0]; }
    [[nodiscard]] qint64 end() const { return monthStarts[static_cast<std::size_t>(monthCount)]; }

    // The position of a month among the year's months, or nothing when the year lacks it.
    [[nodiscard]] std::optional<int> indexOf(int month, bool leap) const
    {
        if (month < 1 || month > 12)
            return std::nullopt;
        if (leap)
            return leapMonth == month ? std::optional<int>(month) : std::nullopt;
        return leapMonth != 0 && month > leapMonth ? month : month - 1;
    }

    [[nodiscard]] int lengthAt(int index) const
    {
        return static_cast<int>(monthStarts[static_cast<std::size_t>(index) + 1] -
                                monthStarts[static_cast<std::size_t>(index)]);
    }
};

LunarYear decode(int year, std::uint32_t word)
{
    LunarYear decoded;
    decoded.leapMonth = static_cast<int>((word >> 13) & 0xfu);
    decoded.monthCount = decoded.leapMonth != 0 ? 13 : 12;
    decoded.monthStarts[0] = QDate(year, 1, 1).toJulianDay() + static_cast<qint64>((word >> 17) & 0x3fu);
    for (int i = 0; i < decoded.monthCount; ++i) {
        const int length = (word >> i) & 1u ? 30 : 29;
        decoded.monthStarts[static_cast<std::size_t>(i) + 1] =
            decoded.monthStarts[static_cast<std::size_t>(i)] + length;
    }
    return decoded;
}

std::span<const std::uint32_t> tableOf(LunarCalendarKind kind)
{
    switch (kind) {
    case LunarCalendarKind::korean:
        return lunar_tables::koreanYears();
    case LunarCalendarKind::vietnamese:
        return lunar_tables::vietnameseYears();
    case LunarCalendarKind::chinese:
        break;
    }
    return lunar_tables::chineseYears();
}

using TableYears = std::array<LunarYear, lunar_tables::kLastYear - lunar_tables::kFirstYear + 1>;

const TableYears &decodedTable(LunarCalendarKind kind)
{
    // Decoded once per calendar: a sync of thousands of lunar dates then only reads.
    static const auto decodeAll = [](LunarCalendarKind of) {
        TableYears years;
        const std::span<const std::uint32_t> words = tableOf(of);
        for (std::size_t i = 0; i < years.size(); ++i)
            years[i] = decode(lunar_tables::kFirstYear + static_cast<int>(i), words[i]);
        return years;
    };
    static const TableYears chinese = decodeAll(LunarCalendarKind::chinese);
    static const TableYears korean = decodeAll(LunarCalendarKind::korean);
    static const TableYears vietnamese = decodeAll(LunarCalendarKind::vietnamese);
    switch (kind) {
    case LunarCalendarKind::korean:
        return korean;
    case LunarCalendarKind::vietnamese:
        return vietnamese;
    case LunarCalendarKind::chinese:
        break;
    }
    return chinese;
}

// ---- Years outside the tables: ICU ----

struct IcuDay
{
    int month = 1;
    int day = 1;
    bool leap = false;
};

// Both sides of every conversion work in GMT: the lunar calendar's day boundaries and the solar day
// read off are then the same instant, and the result does not move with the user's zone. ICU
// calendars are not thread-safe and costly to build, so each thread keeps its own.
icu::Calendar &icuCalendar(LunarCalendarKind kind)
{
    const auto make = [](const char *type) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Calendar> made(icu::Calendar::createInstance(
            icu::TimeZone::getGMT()->clone(), icu::Locale((std::string("@calendar=") + type).c_str()), status));
        if (U_FAILURE(status) || !made || std::strcmp(made->getType(), type) != 0)
            throw Error(QString::fromStdString(std::string("ICU has no calendar ") + type));
        return made;
    };
    // ICU has no Vietnamese calendar; its Chinese one is the nearest.
    if (kind == LunarCalendarKind::korean) {
        thread_local const std::unique_ptr<icu::Calendar> dangi = make("dangi");
        return *dangi;
    }
    thread_local const std::unique_ptr<icu::Calendar> chinese = make("chinese");
    return *chinese;
}

IcuDay icuDayOf(LunarCalendarKind kind, qint64 julianDay)
{
    icu::Calendar &calendar = icuCalendar(kind);
    UErrorCode status = U_ZERO_ERROR;
    calendar.clear();
    // Noon keeps the instant well inside the day whatever rounding ICU applies.
    calendar.setTime(static_cast<double>(julianDay - kUnixEpochJulianDay) * kMsPerDay + kMsPerDay / 2, status);
    IcuDay day;
    day.month = calendar.get(UCAL_MONTH, status) + 1;
    day.day = calendar.get(UCAL_DATE, status);
    day.leap = calendar.get(UCAL_IS_LEAP_MONTH, status) != 0;
    if (U_FAILURE(status))
        throw Error(QStringLiteral("ICU could not read a lunar date"));
    return day;
}

LunarYear icuYear(LunarCalendarKind kind, int year)
{
    // A lunar year begins between 21 January and 20 February, so 21 February lies in its first or
    // second month; step back to the first day of the year from there.
    qint64 position = QDate(year, 2, 21).toJulianDay();
    IcuDay day = icuDayOf(kind, position);
    position -= day.day - 1;
    if (day.month != 1 || day.leap) {
        day = icuDayOf(kind, position - 1);
        position -= day.day;
    }
    LunarYear built;
    built.monthCount = 0;
    for (int index = 0; index < 14; ++index) {
        const IcuDay first = icuDayOf(kind, position);
        if (index > 0 && first.month == 1 && !first.leap)
            break;
        if (first.day != 1)
            throw Error(QStringLiteral("ICU gave a lunar month that does not begin on its first day"));
        if (first.leap)
            built.leapMonth = first.month;
        built.monthStarts[static_cast<std::size_t>(index)] = position;
        position += icuDayOf(kind, position + 29).day == 30 ? 30 : 29;
        built.monthCount = index + 1;
    }
    built.monthStarts[static_cast<std::size_t>(built.monthCount)] = position;
    if (built.monthCount != (built.leapMonth != 0 ? 13 : 12))
        throw Error(QStringLiteral("ICU gave a lunar year of an unexpected shape"));
    return built;
}

const LunarYear &icuYearCached(LunarCalendarKind kind, int year)
{
    static std::mutex mutex;
    static std::map<std::pair<int, int>, LunarYear> cache;
    const std::lock_guard lock(mutex);
    const std::pair key(static_cast<int>(kind), year);
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.emplace(key, icuYear(kind, year)).first;
    // std::map never moves its elements, so the reference outlives the lock.
    return found->second;
}

// The lunar year, or nothing when it lies beyond what any source covers.
const LunarYear *yearOf(LunarCalendarKind kind, int year)
{
    if (year >= lunar_tables::kFirstYear && year <= lunar_tables::kLastYear)
        return &decodedTable(kind)[static_cast<std::size_t>(year - lunar_tables::kFirstYear)];
    if (year < kMinYear || year > kMaxYear)
        return nullptr;
    return &icuYearCached(kind, year);
}

std::optional<QDate> tryLunarToSolar(LunarCalendarKind kind, const LunarDate &wanted)
{
    const LunarYear *year = yearOf(kind, wanted.year);
    if (!year)
        return std::nullopt;
    const std::optional<int> index = year->indexOf(wanted.month, wanted.isLeap);
    if (!index || wanted.day < 1 || wanted.day > year->lengthAt(*index))
        return std::nullopt;
    return QDate::fromJulianDay(year->monthStarts[static_cast<std::size_t>(*index)] + wanted.day - 1);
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

void LunarUtil::setCalendar(LunarCalendarKind kind)
{
    chosenCalendar.store(kind);
}

LunarCalendarKind LunarUtil::calendar()
{
    return chosenCalendar.load();
}

QDate LunarUtil::lunarToSolar(int month, int day, int year)
{
    return lunarToSolar(calendar(), month, day, year);
}

QDate LunarUtil::lunarToSolar(LunarCalendarKind kind, int month, int day, int year)
{
    if (month != std::numeric_limits<int>::min()) {
        if (const std::optional<QDate> solar =
                tryLunarToSolar(kind, {year, month < 0 ? -month : month, day, month < 0}))
            return *solar;
    }
    throw LunarDateError(describe(month, day, year).toStdString() + " does not exist");
}

QDate LunarUtil::lunarToSolarOrNearest(int month, int day, int year)
{
    const LunarCalendarKind kind = calendar();
    const int ordinary = static_cast<int>(std::clamp<qint64>(qAbs(static_cast<qint64>(month)), 1, 12));
    const int wantedDay = std::clamp(day, 1, 30);
    // Keep the leap month if the year has it, then give up days from the end of the month: lunar
    // months have 29 or 30 days, so one step back always suffices.
    const bool wantsLeap = month < 0;
    for (const bool leap : {true, false}) {
        if (leap && !wantsLeap)
            continue;
        for (int tryDay = wantedDay; tryDay >= std::min(wantedDay, 29); --tryDay) {
            if (const std::optional<QDate> solar = tryLunarToSolar(kind, {year, ordinary, tryDay, leap}))
                return *solar;
        }
    }
    throw LunarDateError(describe(month, day, year).toStdString() + " lies outside the supported years");
}

QList<LunarMonth> LunarUtil::monthsOf(int year)
{
    return monthsOf(calendar(), year);
}

QList<LunarMonth> LunarUtil::monthsOf(LunarCalendarKind kind, int year)
{
    const LunarYear *lunar = yearOf(kind, year);
    if (!lunar)
        throw LunarDateError("lunar year " + std::to_string(year) + " lies outside the supported years");
    QList<LunarMonth> months;
    months.reserve(lunar->monthCount);
    for (int index = 0; index < lunar->monthCount; ++index) {
        const bool leap = lunar->leapMonth != 0 && index == lunar->leapMonth;
        const int number = lunar->leapMonth != 0 && index >= lunar->leapMonth ? index : index + 1;
        months.append(LunarMonth{.month = number, .isLeap = leap, .days = lunar->lengthAt(index)});
    }
    return months;
}

LunarDate LunarUtil::solarToLunar(QDate date)
{
    return solarToLunar(calendar(), date);
}

LunarDate LunarUtil::solarToLunar(LunarCalendarKind kind, QDate date)
{
    if (!date.isValid())
        throw std::invalid_argument("solarToLunar needs a valid date");
    const qint64 julianDay = date.toJulianDay();
    int year = date.year();
    const LunarYear *lunar = yearOf(kind, year);
    if (lunar && julianDay < lunar->start())
        lunar = yearOf(kind, --year);
    if (!lunar || julianDay < lunar->start() || julianDay >= lunar->end())
        throw std::invalid_argument("solarToLunar: date outside the calendar's range");
    int index = 0;
    while (julianDay >= lunar->monthStarts[static_cast<std::size_t>(index) + 1])
        ++index;
    LunarDate found;
    found.year = year;
    found.isLeap = lunar->leapMonth != 0 && index == lunar->leapMonth;
    found.month = lunar->leapMonth != 0 && index >= lunar->leapMonth ? index : index + 1;
    found.day = static_cast<int>(julianDay - lunar->monthStarts[static_cast<std::size_t>(index)]) + 1;
    return found;
}

QDateTime LunarUtil::nextLunarOccurrence(int month, int day, const QDateTime &now)
{
    return searchNext(month, day, now, [](int m, int d, int y) { return LunarUtil::lunarToSolar(m, d, y); });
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
