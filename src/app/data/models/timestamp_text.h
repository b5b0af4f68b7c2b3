#pragma once

#include "data/models/timestamp.h"

#include <optional>
#include <string>
#include <string_view>

namespace zevrin {

// Character-level forms of Timestamp's text, for the JSON reader and writer, which work on UTF-8
// bytes and should not detour through QString for every date.

// The proleptic Gregorian date of a Julian day, as QDate gives it for the years 1-9999 (before
// year 1 this counts a year 0, which QDate does not; such years are never stored).
struct CivilDate
{
    int year;
    int month;
    int day;
};
[[nodiscard]] CivilDate civilDateOf(qint64 julianDay);

// Longest text writeTimestampText produces ("2025-03-01T14:05:09.123456").
inline constexpr int kTimestampTextMaxLength = 26;

// Writes the stored form of `timestamp` at `out` and returns the end. Throws std::invalid_argument
// for an unset timestamp or a year outside 1-9999: such a text could not be read back, and a
// document that cannot be read back must never be written.
char *writeTimestampText(const Timestamp &timestamp, char *out);

[[nodiscard]] inline std::string timestampText(const Timestamp &timestamp)
{
    char buffer[kTimestampTextMaxLength];
    return std::string(buffer, writeTimestampText(timestamp, buffer));
}

// The parser behind Timestamp::parseIso, on ASCII/UTF-8 text.
[[nodiscard]] std::optional<Timestamp> parseTimestampText(std::string_view text);

} // namespace zevrin
