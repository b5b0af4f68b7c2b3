#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace zevrin {

class AutoBackupController;
class LocaleController;
class LocalizationContext;
class PrefsController;
class VaultController;

namespace shots {

using Save = bool (*)(QWidget *, QSize, const QString &);

// The Settings section, the whole list in parts ("settings", "settings-2", ...) and the cloud
// section without desktop sign-in. Opens `vault` with `password` and locks it again.
bool renderSettingsShots(VaultController &vault, const QString &password, PrefsController &prefs,
                         LocaleController &locale, AutoBackupController &autoBackup, LocalizationContext &l10n,
                         const std::function<QString(const QString &)> &file, Save save);

} // namespace shots
} // namespace zevrin
