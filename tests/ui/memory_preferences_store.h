/*
 * Keeps each value as a QVariant under its key, with the type it was set with. A getter answers
 * only for a key last set with its own type and otherwise gives nullopt, so a missing key and a
 * key of another type look the same.
 */
#pragma once

#include "ports/preferences_store.h"

#include <QHash>
#include <QVariant>

// Preferences kept in memory, for screens under test.
class MemoryPreferencesStore final : public zevrin::PreferencesStore
{
public:
    std::optional<bool> getBool(const QString &key) const override { return get<bool>(key); }
    std::optional<qint64> getInt(const QString &key) const override { return get<qint64>(key); }
    std::optional<QString> getString(const QString &key) const override { return get<QString>(key); }
    void setBool(const QString &key, bool value) override { m_values.insert(key, value); }
    void setInt(const QString &key, qint64 value) override { m_values.insert(key, value); }
    void setString(const QString &key, const QString &value) override { m_values.insert(key, value); }
    void remove(const QString &key) override { m_values.remove(key); }
    void clear() override { m_values.clear(); }

private:
    template <typename T> std::optional<T> get(const QString &key) const
    {
        // QVariant would convert between types, for example a stored 1 to true; comparing the
        // exact type first prevents that.
        const auto it = m_values.constFind(key);
        if (it == m_values.cend() || it->metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return it->value<T>();
    }
    QHash<QString, QVariant> m_values;
};
