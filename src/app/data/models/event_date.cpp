#include "data/models/event_date.h"

#include "data/models/enum_names.h"
#include "data/models/json_object_reader.h"

namespace zevrin {

EventDate::EventDate(int month, int day, std::optional<int> year, EventKind kind, CalendarType calendar,
                     bool repeatYearly, QList<PreAlarm> preAlarms)
    : month(month), day(day), year(year), kind(kind), calendar(calendar),
      repeatYearly(repeatYearly && kind == EventKind::expiry), preAlarms(std::move(preAlarms))
{
}

nlohmann::ordered_json EventDate::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["month"] = month;
    json["day"] = day;
    json["year"] = year ? nlohmann::ordered_json(*year) : nlohmann::ordered_json(nullptr);
    json["kind"] = enumName(kind);
    json["calendar"] = enumName(calendar);
    json["repeatYearly"] = repeatYearly;
    nlohmann::ordered_json alarms = nlohmann::ordered_json::array();
    for (const PreAlarm alarm : preAlarms)
        alarms.push_back(enumName(alarm));
    json["preAlarms"] = std::move(alarms);
    return json;
}

EventDate EventDate::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader in(json, "EventDate");
    // The constructor drops repeatYearly for every kind but expiry.
    return EventDate(in.requiredInt("month"), in.requiredInt("day"), in.optionalInt("year"),
                     in.enumValue("kind", EventKind::anniversary), in.enumValue("calendar", CalendarType::solar),
                     in.boolean("repeatYearly", false), in.enumList<PreAlarm>("preAlarms"));
}

} // namespace zevrin
