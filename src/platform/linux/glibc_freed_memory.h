#pragma once

#include "ports/freed_memory.h"

namespace zevrin::platform {

// glibc's allocator: M_PERTURB makes free() overwrite each block (what MALLOC_PERTURB_ does);
// blocks of 128 KiB and more are returned to the kernel with munmap and are gone from the process.
// The per-thread cache of small blocks (tcache) is the exception: a block parked there keeps its
// contents, so release() takes the calling thread's blocks back, clears them and frees them again,
// and ends the idle worker threads, whose caches are cleared as they end.
class GlibcFreedMemory final : public FreedMemory
{
public:
    void clearOnFree() override;
    void release() override;

    // The byte freed blocks are overwritten with (the allocator writes it on free).
    static constexpr int kFillByte = 0xA5;
};

} // namespace zevrin::platform
