/*
 * Converts a category to and from JSON: toJson writes both fields as UTF-8 text, while fromJson
 * hands the tree to VaultRecordReader, so reading rules live there.
 */
#include "data/models/memo_category.h"

#include "data/models/tree_json_source.h"
#include "data/models/utf8_text.h"
#include "data/models/vault_record_reader.h"

namespace zevrin {

nlohmann::ordered_json MemoCategory::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = toUtf8String(id);
    json["name"] = toUtf8String(name);
    return json;
}

MemoCategory MemoCategory::fromJson(const nlohmann::ordered_json &json)
{
    return VaultRecordReader<TreeJsonSource>::memoCategory(&json);
}

} // namespace zevrin
