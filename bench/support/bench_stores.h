/*
 * Stands in for the secure store, the preferences and the user verifier with objects that touch no
 * disk and ask no user. The secure store keeps its entries until they are removed or it is
 * destroyed; the other two hold no state and give fixed answers. The coroutines never await, and a
 * QCoro task starts running when called, so each operation is finished by the time its task is
 * returned.
 */
#pragma once

#include "ports/preferences_store.h"
#include "ports/secure_store.h"
#include "ports/user_verifier.h"

#include <QHash>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace zevrin::bench {

// The platform stores a benchmark's vault controller needs, kept in memory.
class MemorySecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // A stored empty string comes back as a value; nullopt means the key has no entry.
        const auto it = m_entries.constFind(key);
        co_return it == m_entries.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<void> write(QString key, QString value) override
    {
        m_entries.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override
    {
        m_entries.remove(key);
        co_return;
    }
    QCoro::Task<bool> contains(QString key) override { co_return m_entries.contains(key); }
    QCoro::Task<void> removeAll() override
    {
        m_entries.clear();
        co_return;
    }

private:
    QHash<QString, QString> m_entries;
};

// Preferences that keep nothing: every benchmark starts from the defaults.
class NoPreferences final : public PreferencesStore
{
public:
    std::optional<bool> getBool(const QString &) const override { return std::nullopt; }
    std::optional<qint64> getInt(const QString &) const override { return std::nullopt; }
    std::optional<QString> getString(const QString &) const override { return std::nullopt; }
    void setBool(const QString &, bool) override {}
    void setInt(const QString &, qint64) override {}
    void setString(const QString &, const QString &) override {}
    void remove(const QString &) override {}
    void clear() override {}
};

// Both answers are false, so no user check can succeed through this object.
class NoVerifier final : public UserVerifier
{
public:
    QCoro::Task<bool> isAvailable() override { co_return false; }
    QCoro::Task<bool> verify(QString) override { co_return false; }
};

} // namespace zevrin::bench
