/*
 * Implements the secure store over a plain in-memory hash. The coroutines never wait for anything,
 * so their results are ready at once.
 */
#include "memory_secure_store.h"

namespace zevrin::cli {

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key)
{
    const auto it = m_entries.constFind(key);
    // None means an absent key; a stored empty string comes back as such.
    if (it == m_entries.cend())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<void> MemorySecureStore::write(QString key, QString value)
{
    m_entries.insert(key, value);
    co_return;
}

QCoro::Task<void> MemorySecureStore::remove(QString key)
{
    m_entries.remove(key);
    co_return;
}

QCoro::Task<bool> MemorySecureStore::contains(QString key)
{
    co_return m_entries.contains(key);
}

QCoro::Task<void> MemorySecureStore::removeAll()
{
    m_entries.clear();
    co_return;
}

} // namespace zevrin::cli
