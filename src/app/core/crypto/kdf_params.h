#pragma once

#include <nlohmann/json.hpp>

namespace zevrin {

// Argon2id cost parameters. New derivations use the defaults; stored ones are used as stored.
struct KdfParams
{
    int memory = 19456; // KiB
    int iterations = 3;
    int parallelism = 1;

    // {"algo":"argon2id","memory":…,"iterations":…,"parallelism":…}
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // "memory", "iterations", "parallelism" are required integers; "algo" is not read.
    // Throws FormatError otherwise.
    [[nodiscard]] static KdfParams fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const KdfParams &, const KdfParams &) = default;
};

} // namespace zevrin
