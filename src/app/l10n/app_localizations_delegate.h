#pragma once

#include "l10n/app_localizations.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zevrin {

// Finds the catalogue of a language. English is the fallback of the interface, but looking up a
// language that has no catalogue is a programming error and throws, so nothing silently shows a
// half-translated screen.
class AppLocalizationsDelegate
{
public:
    // Interface languages in the order they are offered (and preferred when resolving).
    [[nodiscard]] static QStringList supportedLanguages(); // en, ko, vi, ja

    // True when the language part of the locale name ("ko_KR", "ja-JP", "iw") is one we have,
    // after mapping the deprecated ISO codes to their current form.
    [[nodiscard]] static bool isSupported(const QString &localeName);
    // The catalogue for the locale's language; std::invalid_argument for an unsupported one.
    [[nodiscard]] static const AppLocalizations &load(const QString &localeName);
    [[nodiscard]] static constexpr bool shouldReload() { return false; }

    // The language in force: the user's choice when there is one, else the system language
    // when we have it (region and script ignored), else English.
    [[nodiscard]] static QString resolve(const std::optional<QString> &chosen, const QString &systemLocaleName);

    // "ko" of "ko_KR", "ko-Kore-KR" or "KO"; deprecated codes mapped ("iw" -> "he").
    [[nodiscard]] static QString languageCodeOf(const QString &localeName);
};

} // namespace zevrin
