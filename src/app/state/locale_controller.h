#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace zevrin {

class PreferencesStore;

// The chosen interface language; none means: follow the operating system's language.
class LocaleController : public QObject
{
    Q_OBJECT
public:
    static inline const QString kLocaleKey = QStringLiteral("zevrin_locale");

    explicit LocaleController(PreferencesStore &store, QObject *parent = nullptr);

    void load();
    [[nodiscard]] const std::optional<QString> &locale() const { return m_locale; }
    // Announces at once, then removes the stored choice for none or stores the code.
    void setLocale(std::optional<QString> code);

    // The interface languages, in order of preference.
    [[nodiscard]] static QStringList supportedLanguages();
    // The language to show: a chosen one wins; else the first supported language whose language
    // code equals the system's (region and script ignored, as in "ko_KR" or "zh-Hant-TW"); else English.
    [[nodiscard]] static QString resolveLanguage(const std::optional<QString> &chosen, const QString &systemLocaleName);

Q_SIGNALS:
    void changed();

private:
    PreferencesStore &m_store;
    std::optional<QString> m_locale;
};

} // namespace zevrin
