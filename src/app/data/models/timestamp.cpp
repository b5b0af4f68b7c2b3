/*
 * Converts timestamps between the system clock, QDateTime and ISO 8601 text. A timestamp is a
 * Julian day plus a microsecond of that day, both in local time, and the factories here end in
 * fromLocal, which checks the range. Parsing walks a cursor over the text and shifts to local time
 * only when a zone is given; writing works out the calendar date by integer arithmetic and fills a
 * buffer supplied by the caller. Text is limited to years 1 to 9999 in both directions.
 */
#include "data/models/timestamp.h"

#include "data/models/timestamp_text.h"

#include <chrono>
#include <stdexcept>

namespace zevrin {

namespace {

constexpr qint64 kMicrosPerSecond = 1'000'000;
constexpr qint64 kMicrosPerDay = 86'400 * kMicrosPerSecond;

// A small cursor over the text; every reader returns false instead of running past the end.
class TextCursor
{
public:
    explicit TextCursor(std::string_view text) : m_text(text) {}

    [[nodiscard]] bool atEnd() const { return m_pos == m_text.size(); }
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    bool accept(char c)
    {
        // peek returns '\0' at the end, so the atEnd test keeps a request for '\0' from matching
        // there and moving past the text.
        if (peek() != c || atEnd())
            return false;
        ++m_pos;
        return true;
    }
    [[nodiscard]] bool peekDigit() const { return !atEnd() && peek() >= '0' && peek() <= '9'; }
    // Exactly `count` decimal digits.
    bool digits(int count, int &value)
    {
        // The length is checked before any character is read, and neither the position nor the
        // value changes unless all the digits are good.
        if (m_pos + count > m_text.size())
            return false;
        int result = 0;
        for (int i = 0; i < count; ++i) {
            const char c = m_text[m_pos + i];
            if (c < '0' || c > '9')
                return false;
            result = result * 10 + (c - '0');
        }
        m_pos += count;
        value = result;
        return true;
    }
    // One or more digits of a decimal fraction, scaled to microseconds (extra digits are cut off).
    bool fractionMicros(qint64 &micros)
    {
        if (!peekDigit())
            return false;
        qint64 result = 0;
        int taken = 0;
        while (peekDigit()) {
            // Digits after the sixth are consumed but ignored, so the value is truncated, not
            // rounded: "1234567" gives 123456.
            if (taken < 6) {
                result = result * 10 + (peek() - '0');
                ++taken;
            }
            ++m_pos;
        }
        // Pads short fractions to microseconds: "5" becomes 500000.
        for (; taken < 6; ++taken)
            result *= 10;
        micros = result;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

bool isYearStorable(int year)
{
    return year >= 1 && year <= 9999;
}

void writeDigits(char *out, int value, int count)
{
    // Fills from the right with leading zeros, so 7 in two places gives "07". Digits that do not
    // fit are dropped, so callers must check the range first.
    for (int i = count - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

} // namespace

CivilDate civilDateOf(qint64 julianDay)
{
    // Days counted from 1 March of year 0, in eras of 400 years (146,097 days) so that the leap
    // day ends each counted year (H. Hinnant's civil_from_days).
    const qint64 days = julianDay - 2440588 + 719468;
    // Division truncates toward zero, so negative days are shifted first to round down: day -1
    // falls in era -1 as day 146096, which keeps dayOfEra non-negative.
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. For Julian day 2440588, dayOfEra is 135080
    // in era 4, and (135080 - 92 + 3 - 0) / 365 gives year 369 of the era.
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February belong to the counted year that began the previous March, so they need
    // one year added. The same example has dayOfYear 306 and monthFromMarch 10, giving 1 January
    // and 369 + 1600 + 1 = 1970.
    return CivilDate{.year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), .month = month, .day = day};
}

Timestamp Timestamp::now()
{
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    qint64 millis = sinceEpoch / 1000;
    qint64 micros = sinceEpoch % 1000;
    // Before 1970 the remainder can be negative, which fromDateTime would reject. Borrowing a
    // millisecond fixes it: -1 microsecond becomes -1 ms plus 999.
    if (micros < 0) {
        micros += 1000;
        millis -= 1;
    }
    return fromDateTime(QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime), int(micros));
}

Timestamp Timestamp::fromLocal(QDate date, qint64 microsecondOfDay)
{
    Timestamp result;
    // The upper bound is exclusive because 86,400,000,000 microseconds is already midnight of the
    // next day.
    if (!date.isValid() || microsecondOfDay < 0 || microsecondOfDay >= kMicrosPerDay)
        return result;
    result.m_julianDay = date.toJulianDay();
    result.m_microsecondOfDay = microsecondOfDay;
    return result;
}

Timestamp Timestamp::fromDateTime(const QDateTime &dateTime, int extraMicroseconds)
{
    // The extra part sits below one millisecond, so anything above 999 would spill into the
    // millisecond count.
    if (!dateTime.isValid() || extraMicroseconds < 0 || extraMicroseconds > 999)
        return {};
    const QDateTime local = dateTime.toLocalTime();
    return fromLocal(local.date(), qint64(local.time().msecsSinceStartOfDay()) * 1000 + extraMicroseconds);
}

std::optional<Timestamp> Timestamp::parseIso(QStringView text)
{
    // Every valid form is ASCII; anything else is malformed.
    constexpr qsizetype kLongestSensibleText = 64;
    // This limit also keeps the copy below inside the fixed buffer.
    if (text.size() > kLongestSensibleText)
        return std::nullopt;
    char ascii[kLongestSensibleText];
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return std::nullopt;
        ascii[i] = char(c);
    }
    return parseTimestampText(std::string_view(ascii, size_t(text.size())));
}

QString Timestamp::toIsoString() const
{
    // These checks mirror the ones in writeTimestampText, so an unwritable timestamp gives an
    // empty string here instead of an exception.
    if (!isValid() || !isYearStorable(date().year()))
        return {};
    char buffer[kTimestampTextMaxLength];
    const char *end = writeTimestampText(*this, buffer);
    return QString::fromLatin1(buffer, end - buffer);
}

QDateTime Timestamp::toDateTime() const
{
    if (!isValid())
        return {};
    // QTime holds milliseconds, so the last three microsecond digits are lost on this path.
    return QDateTime(date(), QTime::fromMSecsSinceStartOfDay(int(m_microsecondOfDay / 1000)), Qt::LocalTime);
}

// The caller must provide room for 26 characters. No terminator is written; the returned pointer
// marks the end, after 23 or 26 characters.
char *writeTimestampText(const Timestamp &timestamp, char *out)
{
    if (!timestamp.isValid())
        throw std::invalid_argument("cannot write a timestamp that was never set");
    // Not through QDate: its calendar machinery was a sixth of writing a whole vault.
    const auto [year, month, day] = civilDateOf(timestamp.julianDay());
    if (!isYearStorable(year))
        throw std::invalid_argument("cannot write a timestamp outside the years 1-9999");

    const qint64 micros = timestamp.microsecondOfDay();
    const qint64 seconds = micros / kMicrosPerSecond;
    const int subsecond = int(micros % kMicrosPerSecond);
    writeDigits(out, year, 4);
    out[4] = '-';
    writeDigits(out + 5, month, 2);
    out[7] = '-';
    writeDigits(out + 8, day, 2);
    out[10] = 'T';
    writeDigits(out + 11, int(seconds / 3600), 2);
    out[13] = ':';
    writeDigits(out + 14, int(seconds / 60 % 60), 2);
    out[16] = ':';
    writeDigits(out + 17, int(seconds % 60), 2);
    out[19] = '.';
    writeDigits(out + 20, subsecond / 1000, 3);
    // Whole milliseconds get three fraction digits and others six: 120000 microseconds gives
    // ".120" and 123456 gives ".123456".
    if (subsecond % 1000 == 0)
        return out + 23;
    writeDigits(out + 23, subsecond % 1000, 3);
    return out + 26;
}

// Accepts the ISO 8601 calendar date-time forms in extended ("2025-03-01T14:05:09.123") and basic
// ("20250301T140509") notation: date alone (midnight), or date, 'T' (or a space), hours, optional
// minutes, seconds and a fraction of any length ('.' or ','), optional zone "Z", "±hh", "±hh:mm" or
// "±hhmm". A text without a zone is local wall-clock time and is kept exactly as written.
std::optional<Timestamp> parseTimestampText(std::string_view text)
{
    TextCursor in(text);
    int year = 0;
    int month = 0;
    int day = 0;
    if (!in.digits(4, year))
        return std::nullopt;
    // The first hyphen decides the notation, and the second must then agree: "2025-0301" is
    // rejected.
    const bool extendedDate = in.accept('-');
    if (!in.digits(2, month) || (extendedDate && !in.accept('-')) || !in.digits(2, day))
        return std::nullopt;
    const QDate date(year, month, day);
    if (year < 1 || !date.isValid())
        return std::nullopt;

    int hour = 0;
    int minute = 0;
    int second = 0;
    qint64 fraction = 0;
    if (!in.atEnd()) {
        if (!in.accept('T') && !in.accept('t') && !in.accept(' '))
            return std::nullopt;
        if (!in.digits(2, hour))
            return std::nullopt;
        const bool extendedTime = in.accept(':');
        // A colon makes minutes mandatory, while without one they are read only if a digit
        // follows, so "T14" and "T14+02" both mean 14:00.
        if (extendedTime || in.peekDigit()) {
            if (!in.digits(2, minute))
                return std::nullopt;
            const bool secondsFollow = extendedTime ? in.accept(':') : in.peekDigit();
            if (secondsFollow) {
                if (!in.digits(2, second))
                    return std::nullopt;
                if ((in.accept('.') || in.accept(',')) && !in.fractionMicros(fraction))
                    return std::nullopt;
            }
        }
        // Rejects 24:00 and leap seconds, which keeps the sum below under one day.
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
    }

    const qint64 microsecondOfDay = (qint64(hour) * 3600 + minute * 60 + second) * kMicrosPerSecond + fraction;
    if (in.atEnd())
        return Timestamp::fromLocal(date, microsecondOfDay);

    int offsetSeconds = 0;
    if (!in.accept('Z') && !in.accept('z')) {
        int sign = 0;
        if (in.accept('+'))
            sign = 1;
        else if (in.accept('-'))
            sign = -1;
        else
            return std::nullopt;
        int offsetHours = 0;
        int offsetMinutes = 0;
        if (!in.digits(2, offsetHours))
            return std::nullopt;
        const bool extendedOffset = in.accept(':');
        // Offset minutes are required after a colon but otherwise optional at the end of the text:
        // "+02", "+0230" and "+02:30" pass, "+02:" fails.
        if ((extendedOffset || !in.atEnd()) && !in.digits(2, offsetMinutes))
            return std::nullopt;
        if (offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
    }
    if (!in.atEnd())
        return std::nullopt;

    // Treats the written clock time as UTC, then subtracts the offset to reach the real instant:
    // 14:00+02:00 becomes 12:00 UTC. Microseconds below a millisecond travel separately because
    // QTime cannot hold them.
    const QDateTime utc(date, QTime::fromMSecsSinceStartOfDay(int(microsecondOfDay / 1000)), Qt::UTC);
    const Timestamp local =
        Timestamp::fromDateTime(utc.addSecs(-offsetSeconds).toLocalTime(), int(microsecondOfDay % 1000));
    // Checked again because the shift can cross a year boundary, for example from late on 31
    // December 9999 into year 10000.
    if (!local.isValid() || !isYearStorable(local.date().year()))
        return std::nullopt;
    return local;
}

} // namespace zevrin
