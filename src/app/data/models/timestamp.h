#pragma once

#include <QDateTime>
#include <QString>

#include <compare>
#include <limits>
#include <optional>

namespace zevrin {

// A local wall-clock date-time with microsecond precision, as stored in the vault.
// Kept as local date + microseconds of the day (not an instant) so that a text read from a vault
// is written back byte for byte, also inside a daylight-saving overlap.
class Timestamp
{
public:
    Timestamp() = default; // invalid until set: isValid() is false

    // The current local time, with microseconds where the platform clock has them. Only the
    // wall clock (Clock::system()) and the tools read it: everything else takes a Clock.
    [[nodiscard]] static Timestamp now();
    // `microsecondOfDay` in [0, 86'400'000'000).
    [[nodiscard]] static Timestamp fromLocal(QDate date, qint64 microsecondOfDay);
    // Converts to local time; keeps the milliseconds of `dateTime` and adds `extraMicroseconds` (0-999).
    [[nodiscard]] static Timestamp fromDateTime(const QDateTime &dateTime, int extraMicroseconds = 0);
    // Any ISO 8601 date-time text (with or without fraction and zone designator); a text without a
    // zone is local time, one with a zone ("Z", "+09:00") is converted to local time.
    // Gives none for a malformed text.
    [[nodiscard]] static std::optional<Timestamp> parseIso(QStringView text);

    // "2025-03-01T14:05:09.123", with three more digits only when the microseconds are not zero
    // ("2025-03-01T14:05:09.123456").
    [[nodiscard]] QString toIsoString() const;
    // Local QDateTime (millisecond precision).
    [[nodiscard]] QDateTime toDateTime() const;

    [[nodiscard]] bool isValid() const { return m_julianDay != kInvalidDay; }
    [[nodiscard]] QDate date() const { return QDate::fromJulianDay(m_julianDay); }
    [[nodiscard]] qint64 julianDay() const { return m_julianDay; }
    [[nodiscard]] qint64 microsecondOfDay() const { return m_microsecondOfDay; }

    friend auto operator<=>(const Timestamp &, const Timestamp &) = default;
    friend bool operator==(const Timestamp &, const Timestamp &) = default;

private:
    static constexpr qint64 kInvalidDay = std::numeric_limits<qint64>::min();
    qint64 m_julianDay = kInvalidDay;
    qint64 m_microsecondOfDay = 0;
};

} // namespace zevrin
