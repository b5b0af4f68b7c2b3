#include "data/models/edit_record.h"

#include "data/models/timestamp_text.h"
#include "data/models/tree_json_source.h"
#include "data/models/utf8_text.h"
#include "data/models/vault_record_reader.h"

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
    return VaultRecordReader<TreeJsonSource>::editRecord(&json);
}

} // namespace zevrin
