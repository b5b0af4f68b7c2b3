#pragma once

#include "data/models/enum_names.h"
#include "data/models/format_error.h"
#include "data/models/timestamp.h"
#include "data/models/utf8_text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zevrin {

// What a JSON number is, as far as the strict reading of integers cares: a number with a fraction or
// an exponent is `floating` even when its value is whole (1.0), and is never an integer.
enum class JsonNumberKind
{
    notNumber,
    signedInteger,
    unsignedInteger,
    floating
};

// Texts that recur across the records (the names of the edited fields in every history entry, the
// common file types): read through this, each recurring text is one QString that every record
// shares instead of a copy of its own per record. Any other text is read as usual.
class CommonTexts
{
public:
    explicit CommonTexts(std::span<const std::string_view> texts)
    {
        m_texts.reserve(qsizetype(texts.size()));
        for (const std::string_view text : texts)
            m_texts.append({text, fromUtf8String(text)});
    }

    // `utf8` must be valid UTF-8 (the JSON parser has checked it).
    [[nodiscard]] QString text(std::string_view utf8) const
    {
        for (const Common &common : m_texts) {
            if (common.utf8 == utf8)
                return common.text;
        }
        return fromUtf8String(utf8);
    }

private:
    struct Common
    {
        std::string_view utf8;
        QString text;
    };
    QList<Common> m_texts;
};

[[noreturn]] void throwJsonFieldError(std::string_view record, std::string_view key, std::string_view problem);
// Prefixes an error from inside a nested value with where that value sits.
[[noreturn]] void rethrowJsonNested(const FormatError &error, std::string_view record, std::string_view key,
                                    std::optional<size_t> index);
[[nodiscard]] Timestamp parseJsonTimestamp(std::string_view text, std::string_view record, std::string_view key);

// Strict reading of one record's JSON object, over any JSON source (the nlohmann tree that the
// records' fromJson take, or the parser behind Vault::fromJsonBytes), so both apply the very same
// rules. Every getter checks the JSON type: a text field holding a number, an integer field holding
// 1.0 or "1", or an unknown enumeration name is a FormatError naming the record and the key. A key
// holding null counts as missing; when a key occurs twice the last one counts. Unknown keys are
// simply never asked for.
//
// A Source provides: Value (cheap to copy), isNull, isObject, isArray, text (optional string_view),
// number (JsonNumberKind and the value), boolean (optional bool), forEachMember (key, Value; the
// callback returns whether to go on), arraySize and forEachElement (Value).
template <typename Source> class JsonObjectReader
{
public:
    using Value = typename Source::Value;

    static constexpr size_t kMaxKeys = 24;

    // `keys` are all the keys the caller will ask for, best in the order it asks for them and in the
    // order they are stored: the members are sorted into them in one pass, and each lookup then
    // costs a comparison or two instead of a walk over the object. Throws FormatError when `json`
    // is not an object.
    JsonObjectReader(Value json, std::string_view record, std::span<const std::string_view> keys)
        : m_keys(keys), m_record(record)
    {
        Q_ASSERT(keys.size() <= kMaxKeys);
        if (!Source::isObject(json))
            throw FormatError(std::string(record) + " must be a JSON object");
        size_t hint = 0;
        Source::forEachMember(json, [&](std::string_view name, Value value) {
            if (const std::optional<size_t> index = indexOf(name, hint)) {
                // A repeated key overwrites: the last one counts.
                m_values[*index] = value;
                hint = *index + 1;
            }
            return true;
        });
    }

    // The value of `key` (one of the keys given to the constructor), or none when it is missing or null.
    [[nodiscard]] std::optional<Value> find(std::string_view key) const
    {
        const std::optional<size_t> index = indexOf(key, m_lastIndex);
        Q_ASSERT(index.has_value());
        if (!index)
            return std::nullopt;
        // Callers ask in the order of the keys: the next question is most likely the next key.
        m_lastIndex = *index + 1;
        const std::optional<Value> &value = m_values[*index];
        if (value && Source::isNull(*value))
            return std::nullopt;
        return value;
    }

    [[nodiscard]] QString requiredText(std::string_view key) const { return textOf(require(key), key); }
    [[nodiscard]] QString text(std::string_view key, const QString &fallback = {}) const
    {
        const std::optional<Value> value = find(key);
        return value ? textOf(*value, key) : fallback;
    }
    [[nodiscard]] std::optional<QString> optionalText(std::string_view key) const
    {
        const std::optional<Value> value = find(key);
        if (!value)
            return std::nullopt;
        return textOf(*value, key);
    }

    [[nodiscard]] int requiredInt(std::string_view key) const { return intOf(require(key), key); }
    [[nodiscard]] int integer(std::string_view key, int fallback) const
    {
        const std::optional<Value> value = find(key);
        return value ? intOf(*value, key) : fallback;
    }
    [[nodiscard]] std::optional<int> optionalInt(std::string_view key) const
    {
        const std::optional<Value> value = find(key);
        if (!value)
            return std::nullopt;
        return intOf(*value, key);
    }
    [[nodiscard]] qint64 integer64(std::string_view key, qint64 fallback) const
    {
        const std::optional<Value> value = find(key);
        return value ? int64Of(*value, key) : fallback;
    }

    [[nodiscard]] bool boolean(std::string_view key, bool fallback) const
    {
        const std::optional<Value> value = find(key);
        if (!value)
            return fallback;
        const std::optional<bool> result = Source::boolean(*value);
        if (!result)
            fail(key, "must be true or false");
        return *result;
    }

    [[nodiscard]] Timestamp requiredTimestamp(std::string_view key) const
    {
        return parseJsonTimestamp(utf8Of(require(key), key), m_record, key);
    }

    [[nodiscard]] QStringList textList(std::string_view key) const
    {
        QStringList result;
        forEachInArray(
            key, [&](Value value) { result.append(textOf(value, key)); }, result);
        return result;
    }
    [[nodiscard]] QStringList textList(std::string_view key, const CommonTexts &common) const
    {
        QStringList result;
        forEachInArray(
            key, [&](Value value) { result.append(common.text(utf8Of(value, key))); }, result);
        return result;
    }
    [[nodiscard]] QString text(std::string_view key, const QString &fallback, const CommonTexts &common) const
    {
        const std::optional<Value> value = find(key);
        return value ? common.text(utf8Of(*value, key)) : fallback;
    }

    template <typename Enum> [[nodiscard]] Enum enumValue(std::string_view key, Enum fallback) const
    {
        const std::optional<Value> value = find(key);
        return value ? enumOf<Enum>(*value, key) : fallback;
    }
    template <typename Enum> [[nodiscard]] Enum requiredEnum(std::string_view key) const
    {
        return enumOf<Enum>(require(key), key);
    }
    template <typename Enum> [[nodiscard]] QList<Enum> enumList(std::string_view key) const
    {
        QList<Enum> result;
        forEachInArray(
            key, [&](Value value) { result.append(enumOf<Enum>(value, key)); }, result);
        return result;
    }

    // Reads every element of the array `key` with `readRecord`; a failing element names its index.
    template <typename Record, typename Reader>
    [[nodiscard]] QList<Record> recordList(std::string_view key, Reader readRecord) const
    {
        const std::optional<Value> value = find(key);
        if (!value)
            return {};
        if (!Source::isArray(*value))
            fail(key, "must be an array");
        QList<Record> result;
        result.reserve(qsizetype(Source::arraySize(*value)));
        size_t index = 0;
        try {
            Source::forEachElement(*value, [&](Value element) {
                result.append(readRecord(element));
                ++index;
            });
        } catch (const FormatError &error) {
            rethrowJsonNested(error, m_record, key, index);
        }
        return result;
    }

    // Reads the object `key` with `readRecord`, or gives none when it is missing or null.
    template <typename Record, typename Reader>
    [[nodiscard]] std::optional<Record> optionalRecord(std::string_view key, Reader readRecord) const
    {
        const std::optional<Value> value = find(key);
        if (!value)
            return std::nullopt;
        try {
            return readRecord(*value);
        } catch (const FormatError &error) {
            rethrowJsonNested(error, m_record, key, std::nullopt);
        }
    }

    [[noreturn]] void fail(std::string_view key, std::string_view problem) const
    {
        throwJsonFieldError(m_record, key, problem);
    }

private:
    [[nodiscard]] std::optional<size_t> indexOf(std::string_view key, size_t start) const
    {
        const size_t count = m_keys.size();
        size_t index = start < count ? start : 0;
        for (size_t step = 0; step < count; ++step) {
            if (m_keys[index] == key)
                return index;
            if (++index == count)
                index = 0;
        }
        return std::nullopt;
    }

    [[nodiscard]] Value require(std::string_view key) const
    {
        const std::optional<Value> value = find(key);
        if (!value)
            fail(key, "is missing");
        return *value;
    }

    template <typename List, typename Each> void forEachInArray(std::string_view key, Each each, List &list) const
    {
        const std::optional<Value> value = find(key);
        if (!value)
            return;
        if (!Source::isArray(*value))
            fail(key, "must be an array");
        list.reserve(qsizetype(Source::arraySize(*value)));
        Source::forEachElement(*value, each);
    }

    [[nodiscard]] std::string_view utf8Of(Value value, std::string_view key) const
    {
        const std::optional<std::string_view> text = Source::text(value);
        if (!text)
            fail(key, "must be a text");
        return *text;
    }
    [[nodiscard]] QString textOf(Value value, std::string_view key) const { return fromUtf8String(utf8Of(value, key)); }

    [[nodiscard]] qint64 int64Of(Value value, std::string_view key) const
    {
        std::int64_t signedValue = 0;
        std::uint64_t unsignedValue = 0;
        switch (Source::number(value, signedValue, unsignedValue)) {
        case JsonNumberKind::signedInteger:
            return signedValue;
        case JsonNumberKind::unsignedInteger:
            if (unsignedValue > std::uint64_t(std::numeric_limits<qint64>::max()))
                fail(key, "is out of range");
            return qint64(unsignedValue);
        case JsonNumberKind::notNumber:
        case JsonNumberKind::floating:
            break;
        }
        fail(key, "must be an integer");
    }

    [[nodiscard]] int intOf(Value value, std::string_view key) const
    {
        const qint64 wide = int64Of(value, key);
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            fail(key, "is out of range");
        return int(wide);
    }

    template <typename Enum> [[nodiscard]] Enum enumOf(Value value, std::string_view key) const
    {
        const std::string_view name = utf8Of(value, key);
        const std::optional<Enum> result = enumFromName<Enum>(name);
        if (!result)
            fail(key, "has the unknown value \"" + std::string(name.substr(0, 40)) + "\"");
        return *result;
    }

    std::span<const std::string_view> m_keys;
    std::array<std::optional<Value>, kMaxKeys> m_values{};
    mutable size_t m_lastIndex = 0;
    std::string_view m_record;
};

} // namespace zevrin
