#include "ports/qsettings_preferences_store.h"
#include "base/error.h"

#include <stdexcept>

namespace zevrin {

namespace {
// INI files keep no types: every value is written as "<tag>:<text>" so that reading can tell a
// boolean, an integer and a text apart and refuse a value of the wrong type.
const QString kBoolTag = QStringLiteral("b:");
const QString kIntTag = QStringLiteral("i:");
const QString kTextTag = QStringLiteral("s:");

std::optional<QString> taggedValue(const QSettings &settings, const QString &key, const QString &tag)
{
    const QVariant raw = settings.value(key);
    if (!raw.isValid())
        return std::nullopt;
    const QString text = raw.toString();
    if (!text.startsWith(tag))
        return std::nullopt;
    return text.mid(tag.size());
}
} // namespace

QSettingsPreferencesStore::QSettingsPreferencesStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zevrin"),
                                             QStringLiteral("zevrin")))
{}

QSettingsPreferencesStore::QSettingsPreferencesStore(const QString &iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{}

QSettingsPreferencesStore::~QSettingsPreferencesStore() = default;

std::optional<bool> QSettingsPreferencesStore::getBool(const QString &key) const
{
    const auto text = taggedValue(*m_settings, key, kBoolTag);
    if (!text)
        return std::nullopt;
    if (*text == QLatin1String("true"))
        return true;
    if (*text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<qint64> QSettingsPreferencesStore::getInt(const QString &key) const
{
    const auto text = taggedValue(*m_settings, key, kIntTag);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QString> QSettingsPreferencesStore::getString(const QString &key) const
{
    return taggedValue(*m_settings, key, kTextTag);
}

void QSettingsPreferencesStore::setBool(const QString &key, bool value)
{
    m_settings->setValue(key, QString(kBoolTag + (value ? QStringLiteral("true") : QStringLiteral("false"))));
    commit();
}

void QSettingsPreferencesStore::setInt(const QString &key, qint64 value)
{
    m_settings->setValue(key, QString(kIntTag + QString::number(value)));
    commit();
}

void QSettingsPreferencesStore::setString(const QString &key, const QString &value)
{
    m_settings->setValue(key, QString(kTextTag + value));
    commit();
}

void QSettingsPreferencesStore::remove(const QString &key)
{
    m_settings->remove(key);
    commit();
}

void QSettingsPreferencesStore::clear()
{
    m_settings->clear();
    commit();
}

// Written at once rather than at some later moment, so a crash right after a change keeps it,
// and a failure reaches the caller of the setter.
void QSettingsPreferencesStore::commit()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw Error(QString::fromStdString("The preferences file could not be written: " +
                                           m_settings->fileName().toStdString()));
}

} // namespace zevrin
