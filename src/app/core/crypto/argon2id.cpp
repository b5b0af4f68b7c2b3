/*
 * Runs Argon2id through libargon2 within the cost limits of the header. argon2idCostProblem judges
 * the parameters alone, so a caller can ask before starting any work; argon2idRaw asks again,
 * checks salt and output sizes, fills the library's context and runs it on the calling thread. The
 * two callbacks pass the library's working memory to derivationMemory when that draws on system
 * pages.
 */
#include "core/crypto/argon2id.h"
#include "base/error.h"
#include "core/crypto/derivation_memory.h"

#include <argon2.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace zevrin {

namespace {

int allocateDerivationMemory(std::uint8_t **memory, size_t size)
{
    // libargon2 looks only at the pointer: null is a failed allocation.
    *memory = derivationMemory::allocate(size);
    return *memory ? ARGON2_OK : ARGON2_MEMORY_ALLOCATION_ERROR;
}

void releaseDerivationMemory(std::uint8_t *memory, size_t size)
{
    derivationMemory::release(memory, size);
}

} // namespace

std::optional<std::string> argon2idCostProblem(const KdfParams &params)
{
    // Checked first, so that 8 * parallelism below is at most 2040 and cannot overflow. With 4
    // lanes the least memory accepted is 32 KiB.
    if (params.parallelism < 1 || params.parallelism > kArgon2MaxParallelism)
        return "Argon2id parallelism must be between 1 and " + std::to_string(kArgon2MaxParallelism);
    if (params.iterations < 1 || params.iterations > kArgon2MaxIterations)
        return "Argon2id iterations must be between 1 and " + std::to_string(kArgon2MaxIterations);
    // Argon2 needs at least two blocks per lane and sync point: 8 KiB per lane.
    if (params.memory < 8 * params.parallelism || params.memory > kArgon2MaxMemoryKiB)
        return "Argon2id memory must be between 8 KiB per lane and " + std::to_string(kArgon2MaxMemoryKiB) + " KiB";
    return std::nullopt;
}

void argon2idRaw(std::span<std::uint8_t> out, QByteArrayView password, QByteArrayView salt, QByteArrayView secret,
                 QByteArrayView associatedData, const KdfParams &params)
{
    // Must precede the casts to uint32_t below, where a negative cost would turn into a huge one.
    if (const auto problem = argon2idCostProblem(params))
        throw std::invalid_argument(*problem);
    if (salt.size() < kArgon2MinSaltSize)
        throw std::invalid_argument("Argon2id salt must be at least 8 bytes");
    // The context holds the length in 32 bits; a longer span would be cut short by the cast.
    if (out.size() < ARGON2_MIN_OUTLEN || out.size() > 0xFFFFFFFFu)
        throw std::invalid_argument("Argon2id output length out of range");

    // libargon2 takes non-const pointers but only reads these inputs (no clearing flags are set).
    const auto bytes = [](QByteArrayView view) {
        return const_cast<std::uint8_t *>(reinterpret_cast<const std::uint8_t *>(view.data()));
    };
    // More threads than cores only add switching; the lane count alone decides the result.
    const auto cores = std::max(1u, std::thread::hardware_concurrency());
    // Zeroed, so the callbacks stay null unless set below, and libargon2 then uses its own
    // allocator.
    argon2_context context{};
    context.out = out.data();
    context.outlen = static_cast<uint32_t>(out.size());
    context.pwd = bytes(password);
    context.pwdlen = static_cast<uint32_t>(password.size());
    context.salt = bytes(salt);
    context.saltlen = static_cast<uint32_t>(salt.size());
    context.secret = secret.isEmpty() ? nullptr : bytes(secret);
    context.secretlen = static_cast<uint32_t>(secret.size());
    context.ad = associatedData.isEmpty() ? nullptr : bytes(associatedData);
    context.adlen = static_cast<uint32_t>(associatedData.size());
    context.t_cost = static_cast<uint32_t>(params.iterations);
    context.m_cost = static_cast<uint32_t>(params.memory);
    context.lanes = static_cast<uint32_t>(params.parallelism);
    context.threads = std::min(context.lanes, cores);
    // The version is part of the computation: another value gives a different key from the same
    // password and salt.
    context.version = ARGON2_VERSION_13;
    context.flags = ARGON2_DEFAULT_FLAGS;
    // Set as a pair, since memory from allocate has to go back through release.
    if (derivationMemory::fromPages()) {
        context.allocate_cbk = allocateDerivationMemory;
        context.free_cbk = releaseDerivationMemory;
    }

    const int rc = argon2_ctx(&context, Argon2_id);
    if (rc != ARGON2_OK)
        throw Error(QString::fromStdString(std::string("Argon2id failed: ") + argon2_error_message(rc)));
}

} // namespace zevrin
