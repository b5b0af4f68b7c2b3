#include "core/crypto/derivation_memory.h"

#include <sys/mman.h>

namespace zevrin::derivationMemory {

bool fromPages()
{
    return true;
}

std::uint8_t *allocate(std::size_t size)
{
    void *block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
#ifdef MADV_HUGEPAGE
    // The derivation reads its blocks in an order that depends on the password, all over the 19
    // MiB: on huge pages it misses the address cache far less and takes a few faults instead of
    // thousands. Only a hint: where the system has no huge pages to give, the pages stay small.
    madvise(block, size, MADV_HUGEPAGE);
#endif
    return static_cast<std::uint8_t *>(block);
}

void release(std::uint8_t *memory, std::size_t size)
{
    munmap(memory, size);
}

} // namespace zevrin::derivationMemory
