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

Vault fromJsonTree(QByteArrayView utf8)
{
    // This parser takes a NUL byte for the end of the input and would accept "{}\0anything"; no
    // JSON text holds a raw NUL.
    if (utf8.contains('\0'))
        throw FormatError("vault document is not valid JSON: it holds a NUL byte");
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(utf8.begin(), utf8.end());
    } catch (const nlohmann::ordered_json::exception &error) {
        throw FormatError(std::string("vault document is not valid JSON: ") + error.what());
    }
    return Vault::fromJson(json);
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
    if (utf8.isEmpty())
        throw FormatError("vault document is not valid JSON: it is empty");
    // The parser checks the whole input: ill-formed UTF-8 (overlong forms, surrogates, stray
    // continuation bytes), unescaped control characters, unpaired \u surrogate escapes and anything
    // after the document are errors, so every text handed on is valid UTF-8.
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    const simdjson::error_code error = parser.parse(utf8.data(), size_t(utf8.size())).get(document);
    if (!error)
        return VaultRecordReader<SimdJsonSource>::vault(document);
    switch (error) {
    case simdjson::NUMBER_ERROR:
    case simdjson::NUMBER_OUT_OF_RANGE:
    case simdjson::DEPTH_ERROR:
    case simdjson::CAPACITY:
        // Valid JSON that this parser does not take: an integer beyond 64 bits or a number beyond
        // double range (which can sit under a key this version does not know), or nesting deeper
        // than it tracks. The tree parser takes those; it also gives the message for a malformed number.
        return fromJsonTree(utf8);
    default:
        throw FormatError(std::string("vault document is not valid JSON: ") + simdjson::error_message(error));
    }
}

} // namespace zevrin
