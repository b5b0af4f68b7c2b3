#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace zevrin {

class LocalizationContext;
class PrefsController;
class VaultController;

namespace shots {

using Save = bool (*)(QWidget *, QSize, const QString &);

// The Archive section, the attachment viewer, the recognition result and the export progress,
// with sample entries in the interface language. Opens `vault` with `password` and locks it again.
bool renderArchiveShots(VaultController &vault, const QString &password, PrefsController &prefs,
                        LocalizationContext &l10n, const std::function<QString(const QString &)> &file, Save save);

} // namespace shots
} // namespace zevrin
