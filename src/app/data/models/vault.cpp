#include "data/models/vault.h"

#include "data/models/json_object_reader.h"
#include "data/models/vault_json_writer.h"

#include <cstring>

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
    // "schemaVersion" is not consulted: every version so far reads with the same rules.
    const JsonObjectReader in(json, "vault document");
    Vault vault;
    vault.passwords = in.recordList<PasswordEntry>("passwords", &PasswordEntry::fromJson);
    vault.archives = in.recordList<ArchiveEntry>("archives", &ArchiveEntry::fromJson);
    vault.categories = in.recordList<MemoCategory>("categories", &MemoCategory::fromJson);
    if (const auto *rule = in.find("passwordRule")) {
        try {
            vault.passwordRule = PasswordRule::fromJson(*rule);
        } catch (const FormatError &error) {
            throw FormatError(std::string("vault document \"passwordRule\" > ") + error.what());
        }
    }
    return vault;
}

QByteArray Vault::toJsonBytes() const
{
    return writeVaultJson(*this);
}

Vault Vault::fromJsonBytes(QByteArrayView utf8)
{
    // The parser takes a NUL byte for the end of the input and would accept "{}\0anything"; no JSON
    // text holds a raw NUL, so refuse it outright.
    if (!utf8.isEmpty() && std::memchr(utf8.data(), 0, size_t(utf8.size())))
        throw FormatError("vault document is not valid JSON: it holds a NUL byte");
    nlohmann::ordered_json json;
    try {
        // The parser refuses ill-formed UTF-8 (overlong forms, surrogates, stray continuation bytes)
        // and unpaired \u surrogate escapes, so every text handed on is valid UTF-8.
        json = nlohmann::ordered_json::parse(utf8.data(), utf8.data() + utf8.size());
    } catch (const nlohmann::ordered_json::exception &error) {
        throw FormatError(std::string("vault document is not valid JSON: ") + error.what());
    }
    return fromJson(json);
}

} // namespace zevrin
