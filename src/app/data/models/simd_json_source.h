#pragma once

#include "data/models/json_object_reader.h"

#include <simdjson.h>

namespace zevrin {

// JsonObjectReader's view of a simdjson DOM, the parser behind Vault::fromJsonBytes: it checks the
// whole input for valid UTF-8 and JSON at several gigabytes a second, where a tree of nlohmann values
// takes a good part of the unlock time for a large vault.
struct SimdJsonSource
{
    using Value = simdjson::dom::element;
    // The DOM keeps every occurrence of a repeated key; the reader takes the last, as the tree parser
    // does.

    static bool isNull(Value value) { return value.type() == simdjson::dom::element_type::NULL_VALUE; }
    static bool isObject(Value value) { return value.type() == simdjson::dom::element_type::OBJECT; }
    static bool isArray(Value value) { return value.type() == simdjson::dom::element_type::ARRAY; }
    static std::optional<std::string_view> text(Value value)
    {
        std::string_view result;
        if (value.get_string().get(result) != simdjson::SUCCESS)
            return std::nullopt;
        return result;
    }
    static JsonNumberKind number(Value value, std::int64_t &signedValue, std::uint64_t &unsignedValue)
    {
        switch (value.type()) {
        case simdjson::dom::element_type::INT64:
            signedValue = static_cast<std::int64_t>(value);
            return JsonNumberKind::signedInteger;
        case simdjson::dom::element_type::UINT64:
            unsignedValue = static_cast<std::uint64_t>(value);
            return JsonNumberKind::unsignedInteger;
        case simdjson::dom::element_type::DOUBLE:
            return JsonNumberKind::floating;
        default:
            return JsonNumberKind::notNumber;
        }
    }
    static std::optional<bool> boolean(Value value)
    {
        bool result = false;
        if (value.get_bool().get(result) != simdjson::SUCCESS)
            return std::nullopt;
        return result;
    }
    template <typename Each> static void forEachMember(Value object, Each &&each)
    {
        // Only called on values isObject accepted, so the conversion cannot fail.
        const auto members = static_cast<simdjson::dom::object>(object);
        for (const simdjson::dom::key_value_pair member : members) {
            if (!each(member.key, member.value))
                return;
        }
    }
    static size_t arraySize(Value array) { return static_cast<simdjson::dom::array>(array).size(); }
    template <typename Each> static void forEachElement(Value array, Each &&each)
    {
        const auto elements = static_cast<simdjson::dom::array>(array);
        for (const simdjson::dom::element element : elements)
            each(element);
    }
};

} // namespace zevrin
