/*
 * An abstract store of typed values by key, which callers use without knowing where the values are
 * kept.
 */
#pragma once

#include <QString>

#include <optional>

namespace zevrin {

// The plain per-user preferences store (QSettings on the desktop). Never holds secrets.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;
    // Absence is told apart from false, 0 or an empty text, so the caller picks its own default.
    [[nodiscard]] virtual std::optional<bool> getBool(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<qint64> getInt(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<QString> getString(const QString &key) const = 0;
    // Nothing is returned, so a failed write can reach the caller only as an exception.
    virtual void setBool(const QString &key, bool value) = 0;
    virtual void setInt(const QString &key, qint64 value) = 0;
    virtual void setString(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;
    virtual void clear() = 0;
};

} // namespace zevrin
