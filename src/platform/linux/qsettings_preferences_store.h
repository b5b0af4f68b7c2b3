#pragma once

#include "platform/preferences_store.h"

#include <QSettings>

namespace zevrin::platform {

// The preferences store of the desktop: an INI file per user on Linux, the registry on Windows.
class QSettingsPreferencesStore final : public PreferencesStore
{
public:
    QSettingsPreferencesStore();
    explicit QSettingsPreferencesStore(const QString &iniPath);

    [[nodiscard]] std::optional<bool> getBool(const QString &key) const override;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const override;
    [[nodiscard]] std::optional<QString> getString(const QString &key) const override;
    void setBool(const QString &key, bool value) override;
    void setInt(const QString &key, qint64 value) override;
    void setString(const QString &key, const QString &value) override;
    void remove(const QString &key) override;
    void clear() override;

private:
    mutable QSettings m_settings;
};

} // namespace zevrin::platform
