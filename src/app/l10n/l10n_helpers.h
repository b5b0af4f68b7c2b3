#pragma once

#include "data/models/event_date.h"
#include "l10n/app_localizations.h"

#include <QString>

namespace zevrin {

// Texts for values of the core that have no text of their own.
class L10nHelpers
{
public:
    [[nodiscard]] static QString eventKindLabel(const AppLocalizations &l10n, EventKind kind);
    // Name of a field an edit record lists; an unknown key is shown as it is.
    [[nodiscard]] static QString fieldLabel(const AppLocalizations &l10n, const QString &key);
};

} // namespace zevrin
