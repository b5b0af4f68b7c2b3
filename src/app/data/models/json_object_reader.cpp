#include "data/models/json_object_reader.h"

#include "data/models/timestamp_text.h"

#include <limits>

namespace zevrin {

namespace {

const nlohmann::ordered_json::object_t &objectOf(const nlohmann::ordered_json &json, std::string_view record)
{
    const auto *object = json.get_ptr<const nlohmann::ordered_json::object_t *>();
    if (!object)
        throw FormatError(std::string(record) + " must be a JSON object");
    return *object;
}

} // namespace

JsonObjectReader::JsonObjectReader(const Json &json, std::string_view record)
    : m_object(objectOf(json, record)), m_record(record)
{
}

void JsonObjectReader::fail(std::string_view key, std::string_view problem) const
{
    std::string message;
    message.reserve(m_record.size() + key.size() + problem.size() + 8);
    message.append(m_record).append(": \"").append(key).append("\" ").append(problem);
    throw FormatError(message);
}

const JsonObjectReader::Json *JsonObjectReader::find(std::string_view key) const
{
    // The records are small (at most fourteen keys), so a linear scan of the ordered object is as
    // quick as any index and needs no allocation.
    for (const auto &[name, value] : m_object) {
        if (name == key)
            return value.is_null() ? nullptr : &value;
    }
    return nullptr;
}

const JsonObjectReader::Json &JsonObjectReader::require(std::string_view key) const
{
    const Json *value = find(key);
    if (!value)
        fail(key, "is missing");
    return *value;
}

QString JsonObjectReader::textFromJson(const Json &value, std::string_view key) const
{
    const std::string *text = value.get_ptr<const std::string *>();
    if (!text)
        fail(key, "must be a text");
    return fromUtf8String(*text);
}

qint64 JsonObjectReader::int64FromJson(const Json &value, std::string_view key) const
{
    // A number with a fraction or exponent is stored as a float by the parser and is refused here,
    // even when its value is whole (1.0).
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const std::uint64_t unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue <= std::uint64_t(std::numeric_limits<qint64>::max()))
            return qint64(unsignedValue);
        fail(key, "is out of range");
    }
    fail(key, "must be an integer");
}

int JsonObjectReader::intFromJson(const Json &value, std::string_view key) const
{
    const qint64 wide = int64FromJson(value, key);
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        fail(key, "is out of range");
    return int(wide);
}

QString JsonObjectReader::requiredText(std::string_view key) const
{
    return textFromJson(require(key), key);
}

QString JsonObjectReader::text(std::string_view key, const QString &fallback) const
{
    const Json *value = find(key);
    return value ? textFromJson(*value, key) : fallback;
}

std::optional<QString> JsonObjectReader::optionalText(std::string_view key) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    return textFromJson(*value, key);
}

int JsonObjectReader::requiredInt(std::string_view key) const
{
    return intFromJson(require(key), key);
}

int JsonObjectReader::integer(std::string_view key, int fallback) const
{
    const Json *value = find(key);
    return value ? intFromJson(*value, key) : fallback;
}

std::optional<int> JsonObjectReader::optionalInt(std::string_view key) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    return intFromJson(*value, key);
}

qint64 JsonObjectReader::integer64(std::string_view key, qint64 fallback) const
{
    const Json *value = find(key);
    return value ? int64FromJson(*value, key) : fallback;
}

bool JsonObjectReader::boolean(std::string_view key, bool fallback) const
{
    const Json *value = find(key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        fail(key, "must be true or false");
    return value->get<bool>();
}

Timestamp JsonObjectReader::requiredTimestamp(std::string_view key) const
{
    const std::string *text = require(key).get_ptr<const std::string *>();
    if (!text)
        fail(key, "must be a text");
    const std::optional<Timestamp> timestamp = parseTimestampText(*text);
    if (!timestamp)
        fail(key, "is not an ISO 8601 date-time: \"" + *text + "\"");
    return *timestamp;
}

const JsonObjectReader::Json::array_t *JsonObjectReader::array(std::string_view key) const
{
    const Json *value = find(key);
    if (!value)
        return nullptr;
    const auto *values = value->get_ptr<const Json::array_t *>();
    if (!values)
        fail(key, "must be an array");
    return values;
}

QStringList JsonObjectReader::textList(std::string_view key) const
{
    QStringList result;
    if (const Json::array_t *values = array(key)) {
        result.reserve(qsizetype(values->size()));
        for (const Json &value : *values)
            result.append(textFromJson(value, key));
    }
    return result;
}

} // namespace zevrin
