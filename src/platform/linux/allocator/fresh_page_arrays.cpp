// Arrays of 1 MiB and more made with new[] come straight from the kernel and go back to it on
// delete[].
//
// The programs have glibc overwrite every block they free (GlibcFreedMemory::clearOnFree), and with
// that setting glibc also fills every block it hands out. The JSON parser sizes its work arrays for
// the worst case, some 14 bytes per byte of the vault document, and writes only a fraction of them:
// the fill would write, and back with memory, every page of them. Fresh anonymous pages need no
// fill: they read as zero, only the pages written are ever backed, and delete[] unmaps them, so
// nothing of them stays in the process (glibc treats its own large blocks the same way).
//
// This file replaces the global array forms of new and delete. It is linked into each program and
// never into a library, so a process has exactly one definition of them. Address Sanitizer brings
// its own, which checks more, and wins in sanitizer builds.

#include <sys/mman.h>
#include <unistd.h>

#include "base/sanitizers.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__GLIBC__) && !defined(ZEVRIN_ADDRESS_SANITIZER)

namespace {

constexpr std::size_t kFreshPagesFrom = std::size_t(1) << 20;
// The size of a huge page on x86-64 and on most arm64 systems; a smaller mapping cannot hold one.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// The arrays currently on fresh pages. There are only ever a few (the parser holds three while a
// document is read); when every slot is taken an array comes from malloc as usual.
struct FreshArray
{
    void *block = nullptr;
    std::size_t length = 0;
};
constexpr std::size_t kSlots = 64;
constinit std::array<FreshArray, kSlots> g_arrays{};
constinit std::mutex g_arraysLock;
// How many slots are taken: while none is, delete[] goes straight to free().
constinit std::atomic<std::size_t> g_liveArrays{0};

std::size_t pageSize()
{
    static const std::size_t size = std::size_t(sysconf(_SC_PAGESIZE));
    return size;
}

void *freshPages(std::size_t size)
{
    const std::size_t page = pageSize();
    if (size > SIZE_MAX - page)
        return nullptr;
    const std::size_t length = (size + page - 1) / page * page;
    void *block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
#ifdef MADV_HUGEPAGE
    // The parser writes its arrays front to back: on huge pages that is a fault every 2 MiB instead
    // of every page, and fewer misses of the address cache while it reads them back. The price is
    // at most the rest of the last 2 MiB of each array backed unwritten, for as long as it lives.
    // Only a hint: where the system has no huge pages to give, the pages stay small.
    if (length >= kHugePage)
        madvise(block, length, MADV_HUGEPAGE);
#endif
    const std::lock_guard lock(g_arraysLock);
    for (FreshArray &slot : g_arrays) {
        if (!slot.block) {
            slot = {block, length};
            g_liveArrays.fetch_add(1, std::memory_order_release);
            return block;
        }
    }
    munmap(block, length);
    return nullptr;
}

// Unmaps `block` when it is one of the fresh arrays; false when it came from malloc.
bool releaseFreshPages(void *block)
{
    if (g_liveArrays.load(std::memory_order_acquire) == 0)
        return false;
    std::size_t length = 0;
    {
        const std::lock_guard lock(g_arraysLock);
        for (FreshArray &slot : g_arrays) {
            if (slot.block == block) {
                length = slot.length;
                slot = {};
                g_liveArrays.fetch_sub(1, std::memory_order_relaxed);
                break;
            }
        }
    }
    if (length == 0)
        return false;
    munmap(block, length);
    return true;
}

void *allocateArray(std::size_t size)
{
    if (size >= kFreshPagesFrom) {
        if (void *block = freshPages(size))
            return block;
    }
    for (;;) {
        if (void *block = std::malloc(size == 0 ? 1 : size))
            return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            return nullptr;
        handler();
    }
}

} // namespace

void *operator new[](std::size_t size)
{
    if (void *block = allocateArray(size))
        return block;
    throw std::bad_alloc();
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return allocateArray(size);
    } catch (...) {
        // A new_handler may throw bad_alloc; the nothrow form reports every failure as null.
        return nullptr;
    }
}

void operator delete[](void *block) noexcept
{
    if (block && !releaseFreshPages(block))
        std::free(block);
}

void operator delete[](void *block, std::size_t) noexcept
{
    operator delete[](block);
}

void operator delete[](void *block, const std::nothrow_t &) noexcept
{
    operator delete[](block);
}

#endif
