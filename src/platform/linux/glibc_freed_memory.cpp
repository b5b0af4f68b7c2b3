#include "platform/linux/glibc_freed_memory.h"
#include "base/log_categories.h"
#include "base/sanitizers.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <array>
#include <cstring>
#include <malloc.h>
#include <string.h>

namespace zevrin::platform {

namespace {

// glibc's thread cache holds blocks of up to 1032 requested bytes, 7 per size by default (a
// tunable may raise it); its sizes step by 16 bytes from 24.
constexpr std::size_t kSmallestCached = 24;
constexpr std::size_t kLargestCached = 1032;
constexpr std::size_t kSizeStep = 16;
constexpr std::size_t kSizes = (kLargestCached - kSmallestCached) / kSizeStep + 1;
constexpr std::size_t kPerSize = 16;
// How long the clearing waits for worker threads that are finishing.
constexpr int kWorkerSettleMs = 200;

} // namespace

void GlibcFreedMemory::clearOnFree()
{
#if defined(__GLIBC__) && !defined(ZEVRIN_ADDRESS_SANITIZER)
    if (mallopt(M_PERTURB, kFillByte) != 1)
        qCWarning(lcFreedMemory) << "the allocator refused to clear freed memory";
#endif
}

void GlibcFreedMemory::release()
{
#if defined(__GLIBC__) && !defined(ZEVRIN_ADDRESS_SANITIZER)
    // malloc serves each size from the thread cache first, so the first blocks of each size are
    // exactly the ones parked there with their old contents. Clear them, then free everything:
    // what goes back into the cache is now blank, and the rest is overwritten by free().
    std::array<void *, kSizes * kPerSize> held{};
    std::size_t count = 0;
    for (std::size_t size = kSmallestCached; size <= kLargestCached; size += kSizeStep) {
        for (std::size_t i = 0; i < kPerSize; ++i) {
            void *block = std::malloc(size);
            if (!block)
                continue;
            explicit_bzero(block, malloc_usable_size(block));
            held[count++] = block;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        std::free(held[i]);
    // Every worker thread has a cache of its own, which only that thread can reach. A thread
    // that ends gives its cache back to free(), which clears it: end the idle workers of the pool
    // (it starts new ones when work comes). A worker still busy ends by itself once it has been
    // idle for the pool's expiry time. Work that has just handed back its result may still be
    // freeing what it captured: the workers get a moment to come back (a long job, such as a
    // backup being written, is not waited for). Without an application the pool is gone, and its
    // threads with it.
    if (QCoreApplication::instance() && !QThreadPool::globalInstance()->waitForDone(kWorkerSettleMs))
        qCInfo(lcFreedMemory) << "worker threads are busy; their cached blocks are cleared when they end";
    // Free pages inside the heap go back to the kernel, which hands out only zeroed pages.
    malloc_trim(0);
#endif
}

} // namespace zevrin::platform
