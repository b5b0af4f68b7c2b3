#include "data/models/vault.h"

#include "data/models/simd_json_source.h"
#include "data/models/tree_json_source.h"
#include "data/models/vault_json_writer.h"
#include "data/models/vault_record_reader.h"

namespace zevrin {

namespace {

template <typename Record> nlohmann::ordered_json arrayOf(const QList<Record> &records)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    array.get_ref<nlohmann::ordered_json::array_t &>().reserve(size_t(records.size()));
    for (const Record &record : records)
        array.push_back(record.toJson());
    return array;
}

} // namespace

nlohmann::ordered_json Vault::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["schemaVersion"] = kSchemaVersion;
    json["passwords"] = arrayOf(passwords);
    json["archives"] = arrayOf(archives);
    json["categories"] = arrayOf(categories);
    json["passwordRule"] = passwordRule ? passwordRule->toJson() : nlohmann::ordered_json(nullptr);
    return json;
}

Vault Vault::fromJson(const nlohmann::ordered_json &json)
{
    return VaultRecordReader<TreeJsonSource>::vault(&json);
}

QByteArray Vault::toJsonBytes() const
{
    return writeVaultJson(*this);
}

Vault Vault::fromJsonBytes(QByteArrayView utf8)
{
    // The parser checks the whole input: ill-formed UTF-8 (overlong forms, surrogates, stray
    // continuation bytes), unescaped control characters, unpaired \u surrogate escapes and anything
    // after the document are errors, so every text handed on is valid UTF-8.
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    if (const simdjson::error_code error = parser.parse(utf8.data(), size_t(utf8.size())).get(document)) {
        throw FormatError(std::string("vault document is not valid JSON: ") + simdjson::error_message(error));
    }
    return VaultRecordReader<SimdJsonSource>::vault(document);
}

} // namespace zevrin
