#include "core/crypto/kdf_params.h"

#include "core/crypto/argon2id.h"
#include "data/models/format_error.h"

#include <cstdint>
#include <limits>

namespace zevrin {

namespace {

int readInteger(const nlohmann::ordered_json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end())
        throw FormatError(std::string("KDF parameters lack \"") + key + "\"");
    // Only a JSON integer will do: 3.0 or "3" are not what a writer of these parameters produces.
    if (!it->is_number_integer())
        throw FormatError(std::string("KDF parameter \"") + key + "\" is not an integer");
    const bool fits = it->is_number_unsigned()
                          ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                it->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits)
        throw FormatError(std::string("KDF parameter \"") + key + "\" is out of range");
    return static_cast<int>(it->get<std::int64_t>());
}

} // namespace

nlohmann::ordered_json KdfParams::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["algo"] = "argon2id";
    json["memory"] = memory;
    json["iterations"] = iterations;
    json["parallelism"] = parallelism;
    return json;
}

KdfParams KdfParams::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw FormatError("KDF parameters are not a JSON object");
    KdfParams params;
    params.memory = readInteger(json, "memory");
    params.iterations = readInteger(json, "iterations");
    params.parallelism = readInteger(json, "parallelism");
    // A stored file decides how much memory and time a derivation takes; refuse costs that could
    // only come from damage or malice before anything tries to run them.
    if (const auto problem = argon2idCostProblem(params))
        throw FormatError(*problem);
    return params;
}

} // namespace zevrin
