#pragma once

#include "ports/preferences_store.h"

#include <QVariantHash>

namespace zevrin::cli {

// Preferences that last for one run of the tool: the tool shows nothing and must not change the
// program's display settings.
class MemoryPreferencesStore final : public PreferencesStore
{
public:
    [[nodiscard]] std::optional<bool> getBool(const QString &key) const override;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const override;
    [[nodiscard]] std::optional<QString> getString(const QString &key) const override;
    void setBool(const QString &key, bool value) override { m_values.insert(key, value); }
    void setInt(const QString &key, qint64 value) override { m_values.insert(key, value); }
    void setString(const QString &key, const QString &value) override { m_values.insert(key, value); }
    void remove(const QString &key) override { m_values.remove(key); }
    void clear() override { m_values.clear(); }

private:
    QVariantHash m_values;
};

} // namespace zevrin::cli
