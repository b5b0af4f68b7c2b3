#pragma once

#include "data/models/enum_names.h"
#include "data/models/format_error.h"
#include "data/models/timestamp.h"
#include "data/models/utf8_text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace zevrin {

// Strict reading of one record's JSON object. Every getter checks the JSON type: a text field
// holding a number, an integer field holding 1.0 or "1", or an unknown enumeration name is a
// FormatError naming the record and the key. A key holding null counts as missing. Unknown keys are
// simply never asked for.
class JsonObjectReader
{
public:
    using Json = nlohmann::ordered_json;

    // Throws FormatError when `json` is not an object.
    JsonObjectReader(const Json &json, std::string_view record);

    // The value of `key`, or nullptr when it is missing or null.
    [[nodiscard]] const Json *find(std::string_view key) const;

    [[nodiscard]] QString requiredText(std::string_view key) const;
    [[nodiscard]] QString text(std::string_view key, const QString &fallback = {}) const;
    [[nodiscard]] std::optional<QString> optionalText(std::string_view key) const;

    [[nodiscard]] int requiredInt(std::string_view key) const;
    [[nodiscard]] int integer(std::string_view key, int fallback) const;
    [[nodiscard]] std::optional<int> optionalInt(std::string_view key) const;
    [[nodiscard]] qint64 integer64(std::string_view key, qint64 fallback) const;

    [[nodiscard]] bool boolean(std::string_view key, bool fallback) const;
    [[nodiscard]] Timestamp requiredTimestamp(std::string_view key) const;

    // The array of `key`, or nullptr when missing or null.
    [[nodiscard]] const Json::array_t *array(std::string_view key) const;
    [[nodiscard]] QStringList textList(std::string_view key) const;

    template <typename Enum> [[nodiscard]] Enum enumValue(std::string_view key, Enum fallback) const
    {
        const Json *value = find(key);
        return value ? enumFromJson<Enum>(*value, key) : fallback;
    }
    template <typename Enum> [[nodiscard]] Enum requiredEnum(std::string_view key) const
    {
        return enumFromJson<Enum>(require(key), key);
    }
    template <typename Enum> [[nodiscard]] QList<Enum> enumList(std::string_view key) const
    {
        QList<Enum> result;
        if (const Json::array_t *values = array(key)) {
            result.reserve(qsizetype(values->size()));
            for (const Json &value : *values)
                result.append(enumFromJson<Enum>(value, key));
        }
        return result;
    }

    // Reads every element of the array `key` with `readRecord`; a failing element names its index.
    template <typename Record, typename Reader>
    [[nodiscard]] QList<Record> recordList(std::string_view key, Reader readRecord) const
    {
        QList<Record> result;
        if (const Json::array_t *values = array(key)) {
            result.reserve(qsizetype(values->size()));
            size_t index = 0;
            try {
                for (; index < values->size(); ++index)
                    result.append(readRecord((*values)[index]));
            } catch (const FormatError &error) {
                throw FormatError(std::string(m_record) + " \"" + std::string(key) + "\"[" + std::to_string(index) +
                                  "] > " + error.what());
            }
        }
        return result;
    }

    [[noreturn]] void fail(std::string_view key, std::string_view problem) const;

private:
    [[nodiscard]] const Json &require(std::string_view key) const;
    [[nodiscard]] QString textFromJson(const Json &value, std::string_view key) const;
    [[nodiscard]] int intFromJson(const Json &value, std::string_view key) const;
    [[nodiscard]] qint64 int64FromJson(const Json &value, std::string_view key) const;

    template <typename Enum> [[nodiscard]] Enum enumFromJson(const Json &value, std::string_view key) const
    {
        const std::string *name = value.get_ptr<const std::string *>();
        if (!name)
            fail(key, "must be a text");
        const std::optional<Enum> result = enumFromName<Enum>(*name);
        if (!result)
            fail(key, "has the unknown value \"" + *name + "\"");
        return *result;
    }

    const Json::object_t &m_object;
    std::string_view m_record;
};

} // namespace zevrin
