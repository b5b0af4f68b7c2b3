#pragma once

#include "ports/preferences_store.h"

#include <QHash>
#include <QString>

#include <stdexcept>
#include <variant>

namespace zevrin::testing {

// An in-memory preferences store that keeps the type of every value, like the real one does.
// `failWrites` / `failReads` make every later call of that kind throw, to test what callers do
// when the store breaks.
class FakePreferencesStore final : public PreferencesStore
{
public:
    using Value = std::variant<bool, qint64, QString>;

    [[nodiscard]] std::optional<bool> getBool(const QString &key) const override { return get<bool>(key); }
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const override { return get<qint64>(key); }
    [[nodiscard]] std::optional<QString> getString(const QString &key) const override { return get<QString>(key); }
    void setBool(const QString &key, bool value) override { set(key, value); }
    void setInt(const QString &key, qint64 value) override { set(key, value); }
    void setString(const QString &key, const QString &value) override { set(key, value); }
    void remove(const QString &key) override
    {
        checkWrite();
        values.remove(key);
    }
    void clear() override
    {
        checkWrite();
        values.clear();
    }

    QHash<QString, Value> values;
    bool failWrites = false;
    bool failReads = false;

private:
    template <typename T> std::optional<T> get(const QString &key) const
    {
        if (failReads)
            throw std::runtime_error("preferences store unreadable");
        const auto it = values.constFind(key);
        if (it == values.constEnd() || !std::holds_alternative<T>(*it))
            return std::nullopt;
        return std::get<T>(*it);
    }
    void set(const QString &key, Value value)
    {
        checkWrite();
        values.insert(key, std::move(value));
    }
    void checkWrite() const
    {
        if (failWrites)
            throw std::runtime_error("preferences store unwritable");
    }
};

} // namespace zevrin::testing
