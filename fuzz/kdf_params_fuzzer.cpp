// Reads KDF parameters from arbitrary JSON, as from a damaged or hostile key file or backup.
// Only FormatError may come out, and whatever is accepted must be a cost Argon2id can run safely.
#include "core/crypto/argon2id.h"
#include "core/crypto/kdf_params.h"
#include "data/models/format_error.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded())
        return 0;
    try {
        const zevrin::KdfParams params = zevrin::KdfParams::fromJson(json);
        if (zevrin::argon2idCostProblem(params))
            std::abort();
        // What is accepted must come back unchanged through the written form.
        if (!(zevrin::KdfParams::fromJson(params.toJson()) == params))
            std::abort();
    } catch (const zevrin::FormatError &) {
    }
    return 0;
}
