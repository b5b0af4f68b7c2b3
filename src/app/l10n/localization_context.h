#pragma once

#include "l10n/app_localizations.h"

#include <QObject>
#include <QString>

namespace zevrin {

// The language in force for the whole interface. Screens read their texts through tr() and
// re-read them when languageChanged() is emitted, so a change shows at once on every screen
// without losing what the user has typed.
class LocalizationContext : public QObject
{
    Q_OBJECT
public:
    explicit LocalizationContext(const QString &languageCode = QStringLiteral("en"), QObject *parent = nullptr);

    [[nodiscard]] const AppLocalizations &tr() const { return *m_catalogue; }
    [[nodiscard]] QString languageCode() const { return m_catalogue->localeName(); }

    // Switches to a supported language; unsupported codes are refused with std::invalid_argument.
    void setLanguage(const QString &languageCode);

Q_SIGNALS:
    void languageChanged();

private:
    const AppLocalizations *m_catalogue;
};

} // namespace zevrin
