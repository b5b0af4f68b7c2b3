#include "data/models/edit_record.h"

#include "data/models/json_object_reader.h"
#include "data/models/timestamp_text.h"
#include "data/models/utf8_text.h"

namespace zevrin {

nlohmann::ordered_json EditRecord::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["at"] = timestampText(at);
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (const QString &field : fields)
        names.push_back(toUtf8String(field));
    json["fields"] = std::move(names);
    // Left out, not null, when there is no old password: most records have none.
    if (oldPassword)
        json["oldPassword"] = toUtf8String(*oldPassword);
    return json;
}

EditRecord EditRecord::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader in(json, "EditRecord");
    return EditRecord{.at = in.requiredTimestamp("at"),
                      .fields = in.textList("fields"),
                      .oldPassword = in.optionalText("oldPassword")};
}

} // namespace zevrin
