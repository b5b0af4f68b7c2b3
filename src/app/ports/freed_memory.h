#pragma once

namespace zevrin {

// What the memory allocator keeps of blocks the program has freed. Freed memory is not cleared by
// default: after a lock, the decrypted vault, the JSON reader's copies and the master password
// would stay readable in the process until the allocator happened to reuse the blocks.
class FreedMemory
{
public:
    virtual ~FreedMemory() = default;
    // From now on, every block the allocator takes back is overwritten. Called first thing at
    // start-up, before any vault data exists.
    virtual void clearOnFree() = 0;
    // Clears what freed memory may still hold despite clearOnFree (blocks the allocator keeps
    // aside for quick reuse by the calling thread) and gives free memory back to the system.
    virtual void release() = 0;
};

// For an allocator that offers neither: freed memory stays as the allocator leaves it.
class UncontrolledFreedMemory final : public FreedMemory
{
public:
    void clearOnFree() override {}
    void release() override {}
};

} // namespace zevrin
