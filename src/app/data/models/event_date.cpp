/*
 * Keeps the yearly repeat tied to expiries and converts schedule dates to and from JSON, with
 * kind, calendar and alarms stored by name.
 */
#include "data/models/event_date.h"

#include "data/models/enum_names.h"
#include "data/models/tree_json_source.h"
#include "data/models/vault_record_reader.h"

namespace zevrin {

// In the initializers kind is the parameter, so the test does not depend on the order in which
// members are set: a birthday passed with repeatYearly true stores false, an expiry keeps true.
EventDate::EventDate(int month, int day, std::optional<int> year, EventKind kind, CalendarType calendar,
                     bool repeatYearly, QList<PreAlarm> preAlarms)
    : month(month), day(day), year(year), kind(kind), calendar(calendar),
      repeatYearly(repeatYearly && kind == EventKind::expiry), preAlarms(std::move(preAlarms))
{}

nlohmann::ordered_json EventDate::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["month"] = month;
    json["day"] = day;
    // A date without a year stores null, which reads back as missing.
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
    return VaultRecordReader<TreeJsonSource>::eventDate(&json);
}

} // namespace zevrin
