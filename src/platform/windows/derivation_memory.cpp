#include "core/crypto/derivation_memory.h"

namespace zevrin::derivationMemory {

// The derivation takes its memory from the allocator here.
bool fromPages()
{
    return false;
}

std::uint8_t *allocate(std::size_t)
{
    return nullptr;
}

void release(std::uint8_t *, std::size_t) {}

} // namespace zevrin::derivationMemory
