#pragma once

#include <QList>

#include <nlohmann/json.hpp>

#include <optional>

namespace zevrin {

enum class EventKind
{
    birthday,
    anniversary,
    expiry
};
enum class CalendarType
{
    solar,
    lunar
};
enum class PreAlarm
{
    oneMonth,
    oneWeek,
    oneDay
};

// The schedule date of a memo. `repeatYearly` only means something for expiries and is forced to
// false for every other kind, by the constructor and by fromJson.
class EventDate
{
public:
    EventDate(int month, int day, std::optional<int> year, EventKind kind = EventKind::anniversary,
              CalendarType calendar = CalendarType::solar, bool repeatYearly = false, QList<PreAlarm> preAlarms = {});

    int month;
    int day;
    std::optional<int> year;
    EventKind kind;
    CalendarType calendar;
    bool repeatYearly;
    QList<PreAlarm> preAlarms;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] static EventDate fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const EventDate &, const EventDate &) = default;
};

} // namespace zevrin
