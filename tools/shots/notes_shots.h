#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace zevrin {

class LocalizationContext;
class PrefsController;
class VaultController;

// The Notes screens (list, grid, two panes, editor, history, category sheet, rule screen) over a
// sample vault written in the language of `l10n`. The vault must be open.
bool renderNotesScreens(VaultController &vault, PrefsController &prefs, LocalizationContext &l10n,
                        const std::function<QString(const QString &)> &file,
                        bool (*save)(QWidget *, QSize, const QString &));

} // namespace zevrin
