#include "settings_shots.h"

#include "core/util/clock.h"
#include "features/settings/settings_screen.h"
#include "features/settings/settings_tile.h"
#include "state/vault_controller.h"

#include <QApplication>
#include <QCoroTask>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace zevrin::shots {

bool renderSettingsShots(VaultController &vault, const QString &password, PrefsController &prefs,
                         LocaleController &locale, AutoBackupController &autoBackup, LocalizationContext &l10n,
                         const std::function<QString(const QString &)> &file, Save save)
{
    if (!QCoro::waitFor(vault.unlockWithPassword(password)).opened())
        return false;
    bool ok = true;
    {
        SettingsScreen screen(SettingsServices{.l10n = l10n,
                                               .vault = vault,
                                               .prefs = prefs,
                                               .locale = locale,
                                               .clock = Clock::system(),
                                               .autoBackup = &autoBackup,
                                               .cloud = nullptr,
                                               .pasquet = nullptr,
                                               .fileDialogs = nullptr,
                                               .urlLauncher = nullptr,
                                               .version = u"1.0.0+1"_s});
        const QSize size(420, 900);
        ok = save(&screen, size, file(u"settings"_s)) && ok;
        screen.show();
        QApplication::processEvents();
        QScrollBar *bar = screen.scrollArea()->verticalScrollBar();
        const int step = screen.scrollArea()->viewport()->height() - 40;
        int page = 2;
        for (int value = step; step > 0 && value - step < bar->maximum(); value += step, ++page) {
            screen.show();
            bar->setValue(value);
            QApplication::processEvents();
            ok = save(&screen, size, file(u"settings-%1"_s.arg(page))) && ok;
            screen.show();
            bar->setValue(value);
        }
        screen.show();
        QApplication::processEvents();
        if (auto *tile = screen.findChild<SettingsTile *>(u"cloudNotSetUpTile"_s))
            screen.scrollArea()->ensureWidgetVisible(tile, 0, 300);
        QApplication::processEvents();
        ok = save(&screen, size, file(u"settings-cloud-not-set-up"_s)) && ok;
        // The wide layout: the list stays at most 720 wide, centred.
        bar->setValue(0);
        ok = save(&screen, QSize(1280, 800), file(u"settings-wide"_s)) && ok;
    }
    vault.lock();
    return ok;
}

} // namespace zevrin::shots
