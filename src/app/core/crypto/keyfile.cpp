/*
 * Converts the key file between its JSON text and a Keyfile, with binary fields carried as Base64.
 * Parsing goes from the document to its fields, checking presence and JSON type before decoding,
 * so that malformed input surfaces as FormatError. No key is derived or unwrapped here.
 */
#include "core/crypto/keyfile.h"

#include "core/util/strict_base64.h"
#include "data/models/format_error.h"

#include <nlohmann/json.hpp>

namespace zevrin {

namespace {

using Json = nlohmann::ordered_json;

const Json &requireField(const Json &object, const char *key, Json::value_t type, const char *typeName)
{
    const auto it = object.find(key);
    if (it == object.end())
        throw FormatError(std::string("Key file: missing \"") + key + "\"");
    // A field that is present but null fails here, as a wrong type rather than as missing.
    if (it->type() != type)
        throw FormatError(std::string("Key file: \"") + key + "\" must be " + typeName);
    return *it;
}

QByteArray decodeBase64(const Json &value, const char *key)
{
    // The value must already be known to be a string: get_ref throws the JSON library's own
    // exception on another type, which is why parse passes it through requireField first.
    const auto &text = value.get_ref<const std::string &>();
    auto decoded = decodeStrictBase64(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!decoded)
        throw FormatError(std::string("Key file: \"") + key + "\" is not valid Base64");
    return std::move(*decoded);
}

} // namespace

Keyfile Keyfile::parse(QByteArrayView bytes)
{
    Json json;
    try {
        json = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception &) {
        throw FormatError("Key file: not a JSON document");
    }
    // Valid JSON may also be an array or a bare number, which would otherwise be reported as
    // lacking "salt".
    if (!json.is_object())
        throw FormatError("Key file: not a JSON object");

    Keyfile keyfile;
    keyfile.salt = decodeBase64(requireField(json, "salt", Json::value_t::string, "a text"), "salt");
    keyfile.kdf = KdfParams::fromJson(requireField(json, "kdf", Json::value_t::object, "an object"));
    keyfile.wrappedKey = decodeBase64(requireField(json, "wrappedKey", Json::value_t::string, "a text"), "wrappedKey");

    if (const auto hint = json.find("hint"); hint != json.end() && !hint->is_null()) {
        if (!hint->is_string())
            throw FormatError("Key file: \"hint\" must be a text");
        keyfile.hint = QString::fromStdString(hint->get_ref<const std::string &>());
    }
    return keyfile;
}

QByteArray Keyfile::serialize() const
{
    Json json;
    json["version"] = kVersion;
    json["kdf"] = kdf.toJson();
    json["salt"] = salt.toBase64().toStdString();
    json["wrappedKey"] = wrappedKey.toBase64().toStdString();
    // An absent hint does not survive a round trip as absent: it is written as "" and parse
    // returns it as a present, empty text.
    json["hint"] = hint.value_or(QString()).toStdString();
    return QByteArray::fromStdString(json.dump());
}

} // namespace zevrin
