/*
 * Holds the catalogue in force as a pointer and signals when it is replaced.
 */
#include "l10n/localization_context.h"

#include "l10n/app_localizations_delegate.h"

namespace zevrin {

LocalizationContext::LocalizationContext(const QString &languageCode, QObject *parent)
    : QObject(parent), m_catalogue(&AppLocalizationsDelegate::load(languageCode))
{}

void LocalizationContext::setLanguage(const QString &languageCode)
{
    // Loaded before anything is changed, so a refused code leaves the old language in place.
    const AppLocalizations *next = &AppLocalizationsDelegate::load(languageCode);
    if (next == m_catalogue)
        return;
    m_catalogue = next;
    Q_EMIT languageChanged();
}

} // namespace zevrin
