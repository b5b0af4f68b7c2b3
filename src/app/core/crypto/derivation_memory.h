#pragma once

#include <cstddef>
#include <cstdint>

// Memory for one key derivation, as the operating system can give it (one file per system,
// platform/<os>/derivation_memory.cpp, built into the core).
namespace zevrin::derivationMemory {

// Whether the derivation's memory comes straight from fresh pages of the system and goes back to
// it whole. libargon2 writes every block itself and clears them all before it hands the memory
// back, so the allocator's fill of new and freed blocks (the programs have glibc overwrite freed
// memory) would only write it twice more. Where this is false the derivation uses the allocator.
[[nodiscard]] bool fromPages();

// `size` bytes of fresh pages; null when the system has none to give.
[[nodiscard]] std::uint8_t *allocate(std::size_t size);
void release(std::uint8_t *memory, std::size_t size);

} // namespace zevrin::derivationMemory
