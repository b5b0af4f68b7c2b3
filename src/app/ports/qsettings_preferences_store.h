#pragma once

#include "ports/preferences_store.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace zevrin {

// The desktop preferences store (organisation "zevrin", application "zevrin"): an INI file per
// user on Linux ($XDG_CONFIG_HOME/zevrin/zevrin.conf), the user's registry hive on Windows. Each value is stored with a
// marker of its type, so a boolean never reads back as a text and an integer never reads as a boolean: a value of
// another type than the one asked for reads as absent, like a value never written.
class QSettingsPreferencesStore final : public PreferencesStore
{
public:
    QSettingsPreferencesStore();
    // A store on an explicit INI file (tests, tools).
    explicit QSettingsPreferencesStore(const QString &iniPath);
    ~QSettingsPreferencesStore() override;

    [[nodiscard]] std::optional<bool> getBool(const QString &key) const override;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const override;
    [[nodiscard]] std::optional<QString> getString(const QString &key) const override;
    void setBool(const QString &key, bool value) override;
    void setInt(const QString &key, qint64 value) override;
    void setString(const QString &key, const QString &value) override;
    void remove(const QString &key) override;
    void clear() override;

private:
    void commit();

    std::unique_ptr<QSettings> m_settings;
};

} // namespace zevrin
