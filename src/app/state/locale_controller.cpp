/*
 * Keeps the chosen language code in memory and in the preferences store, where a missing entry
 * means no choice. load() fills the memory at start, setLocale() changes both, and
 * resolveLanguage() turns a choice and a system locale name into a code without touching either.
 */
#include "state/locale_controller.h"

#include "ports/preferences_store.h"

namespace zevrin {

LocaleController::LocaleController(PreferencesStore &store, QObject *parent) : QObject(parent), m_store(store) {}

void LocaleController::load()
{
    const auto stored = m_store.getString(kLocaleKey);
    // An empty stored text counts as no choice, and m_locale then keeps whatever it held.
    if (stored && !stored->isEmpty())
        m_locale = *stored;
    Q_EMIT changed();
}

void LocaleController::setLocale(std::optional<QString> code)
{
    m_locale = std::move(code);
    Q_EMIT changed();
    if (m_locale)
        m_store.setString(kLocaleKey, *m_locale);
    else
        m_store.remove(kLocaleKey);
}

QStringList LocaleController::supportedLanguages()
{
    return {QStringLiteral("en"), QStringLiteral("ko"), QStringLiteral("vi"), QStringLiteral("ja")};
}

QString LocaleController::resolveLanguage(const std::optional<QString> &chosen, const QString &systemLocaleName)
{
    // A chosen code is returned as it stands, without being looked up in supportedLanguages().
    if (chosen)
        return *chosen;
    const QString english = QStringLiteral("en");
    // "ko_KR.UTF-8", "ko-KR", "ko": the language code is what comes before the first separator.
    qsizetype end = 0;
    // "ko_KR.UTF-8" stops at index 2 and gives "ko"; an empty name gives an empty code, which
    // matches nothing and ends in English.
    while (end < systemLocaleName.size() && systemLocaleName.at(end).isLetter())
        ++end;
    const QString language = systemLocaleName.left(end).toLower();
    for (const QString &supported : supportedLanguages()) {
        if (supported == language)
            return supported;
    }
    return english;
}

} // namespace zevrin
