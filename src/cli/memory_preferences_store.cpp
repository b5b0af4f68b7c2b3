/*
 * Reads settings back from a hash of variants and gives none when a key is absent or holds another
 * type.
 */
#include "memory_preferences_store.h"

namespace zevrin::cli {

std::optional<bool> MemoryPreferencesStore::getBool(const QString &key) const
{
    const auto it = m_values.constFind(key);
    // Without the type check QVariant would convert, and a stored number 5 would read as true.
    if (it == m_values.cend() || it->typeId() != QMetaType::Bool)
        return std::nullopt;
    return it->toBool();
}

std::optional<qint64> MemoryPreferencesStore::getInt(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend() || it->typeId() != QMetaType::LongLong)
        return std::nullopt;
    return it->toLongLong();
}

std::optional<QString> MemoryPreferencesStore::getString(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

} // namespace zevrin::cli
