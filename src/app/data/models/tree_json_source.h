/*
 * Gives VaultRecordReader, through JsonObjectReader, a fixed set of static calls for looking into
 * an nlohmann tree, so that the same record rules can also run on another DOM. A Value is a bare
 * pointer into the tree, and the texts, keys and members handed out are views of it, so the tree
 * must outlive them.
 */
#pragma once

#include "data/models/json_object_reader.h"

#include <nlohmann/json.hpp>

namespace zevrin {

// JsonObjectReader's view of an nlohmann::ordered_json tree.
struct TreeJsonSource
{
    using Json = nlohmann::ordered_json;
    using Value = const Json *;

    static bool isNull(Value value) { return value->is_null(); }
    static bool isObject(Value value) { return value->is_object(); }
    static bool isArray(Value value) { return value->is_array(); }
    static std::optional<std::string_view> text(Value value)
    {
        const std::string *text = value->get_ptr<const std::string *>();
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    }
    static JsonNumberKind number(Value value, std::int64_t &signedValue, std::uint64_t &unsignedValue)
    {
        // Unsigned goes first: nlohmann's get_ptr for the signed type also accepts an unsigned
        // value, so 18446744073709551615 would come out as -1.
        if (const auto *u = value->get_ptr<const Json::number_unsigned_t *>()) {
            unsignedValue = *u;
            return JsonNumberKind::unsignedInteger;
        }
        if (const auto *i = value->get_ptr<const Json::number_integer_t *>()) {
            signedValue = *i;
            return JsonNumberKind::signedInteger;
        }
        return value->is_number_float() ? JsonNumberKind::floating : JsonNumberKind::notNumber;
    }
    static std::optional<bool> boolean(Value value)
    {
        const bool *result = value->get_ptr<const bool *>();
        return result ? std::optional<bool>(*result) : std::nullopt;
    }
    // `each(key, value)` returns whether to go on.
    template <typename Each> static void forEachMember(Value object, Each &&each)
    {
        // The caller must have checked isObject(): get_ptr gives null for a value of another type,
        // and the result is dereferenced here.
        for (const auto &[key, member] : *object->get_ptr<const Json::object_t *>()) {
            if (!each(std::string_view(key), &member))
                return;
        }
    }
    static size_t arraySize(Value array) { return array->size(); }
    template <typename Each> static void forEachElement(Value array, Each &&each)
    {
        for (const Json &element : *array->get_ptr<const Json::array_t *>())
            each(&element);
    }
};

} // namespace zevrin
