/*
 * Keeps preferences in QSettings, either in the user's native store or in a given INI file.
 * Getters go through the text form of a value, since an INI file gives back strings, and answer
 * nullopt for an absent key. Each change is synced at once instead of waiting for the event loop.
 */
#include "platform/linux/qsettings_preferences_store.h"

namespace zevrin::platform {

QSettingsPreferencesStore::QSettingsPreferencesStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zevrin"), QStringLiteral("zevrin"))
{
}

QSettingsPreferencesStore::QSettingsPreferencesStore(const QString &iniPath) : m_settings(iniPath, QSettings::IniFormat)
{
}

// Values of the wrong type read as absent, so a hand-edited file falls back to the defaults.
std::optional<bool> QSettingsPreferencesStore::getBool(const QString &key) const
{
    const QVariant value = m_settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    // A stored bool also turns into "true" or "false" here, so it reads the same before and after
    // a reload. The match is exact: "1" or "True" counts as absent.
    const QString text = value.toString();
    if (text == u"true")
        return true;
    if (text == u"false")
        return false;
    return std::nullopt;
}

std::optional<qint64> QSettingsPreferencesStore::getInt(const QString &key) const
{
    const QVariant value = m_settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    // The whole text must be a number in range: "42" gives 42, "42x" clears ok and reads as
    // absent.
    const qint64 number = value.toString().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<QString> QSettingsPreferencesStore::getString(const QString &key) const
{
    const QVariant value = m_settings.value(key);
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

void QSettingsPreferencesStore::setBool(const QString &key, bool value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
}

void QSettingsPreferencesStore::setInt(const QString &key, qint64 value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
}

void QSettingsPreferencesStore::setString(const QString &key, const QString &value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
}

void QSettingsPreferencesStore::remove(const QString &key)
{
    m_settings.remove(key);
    m_settings.sync();
}

void QSettingsPreferencesStore::clear()
{
    m_settings.clear();
    m_settings.sync();
}

} // namespace zevrin::platform
