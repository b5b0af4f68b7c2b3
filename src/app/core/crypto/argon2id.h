#pragma once

#include "core/crypto/kdf_params.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zevrin {

// Largest cost we agree to run. Stored parameters come from files a stranger may have made, and
// libargon2 would otherwise try to allocate whatever memory it is told to (up to 4 TiB) or loop
// for days; these bounds sit far above any sensible setting and far below harm.
inline constexpr int kArgon2MaxMemoryKiB = 4 * 1024 * 1024; // 4 GiB
inline constexpr int kArgon2MaxIterations = 1000;
inline constexpr int kArgon2MaxParallelism = 255;
inline constexpr int kArgon2MinSaltSize = 8;

// Why the parameters cannot be used, or nothing when they can.
[[nodiscard]] std::optional<std::string> argon2idCostProblem(const KdfParams &params);

// Argon2id version 1.3 (0x13) through libargon2, written into `out` (4 bytes or more).
// The product uses no secret and no associated data; they are here so the primitive can be checked
// against published vectors that do. Throws std::invalid_argument for parameters outside the bounds
// above or a salt shorter than 8 bytes, Error when libargon2 fails.
void argon2idRaw(std::span<std::uint8_t> out, QByteArrayView password, QByteArrayView salt, QByteArrayView secret,
                 QByteArrayView associatedData, const KdfParams &params);

} // namespace zevrin
