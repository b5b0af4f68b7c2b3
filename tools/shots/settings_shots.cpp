/*
 * Takes the images of the settings area: the main screen at several scroll positions and in a wide
 * window, the erase choice, and two import dialogs. The function opens the vault, works through
 * its blocks and locks it again; without a successful unlock it returns false and writes nothing.
 * The import dialogs are fed from text built in memory and parsed by the importers. The automatic
 * backup is switched on for one shot and off again, because its controller is shared with the
 * caller and serves the next language too.
 */
#include "settings_shots.h"

#include "core/importer/export_importer.h"
#include "core/importer/import_plan.h"
#include "core/util/clock.h"
#include "features/settings/choice_dialog.h"
#include "features/settings/csv_import_dialog.h"
#include "features/settings/export_import_dialog.h"
#include "features/settings/settings_screen.h"
#include "features/settings/settings_tile.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "shared_ui/theme.h"
#include "state/auto_backup_controller.h"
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
        // save() hides the screen, so it is shown again for the scroll area to be laid out; the
        // bar's range and the viewport height are read from that layout.
        screen.show();
        QApplication::processEvents();
        QScrollBar *bar = screen.scrollArea()->verticalScrollBar();
        // Neighbouring pages overlap by 40 pixels, so a tile cut at the bottom of one is easier to
        // find on the next.
        const int step = screen.scrollArea()->viewport()->height() - 40;
        int page = 2;
        // Goes on while the previous position was short of the end, and setValue() cuts the last
        // one to the maximum. With a step of 860 and a maximum of 2000 the values are 860, 1720
        // and 2580, the last shown at 2000, giving settings-2 to settings-4. A list that fits has
        // maximum 0 and gives no extra page, and step > 0 prevents an endless loop.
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
        // If no tile has this object name, the shot is taken at the current position. The vertical
        // margin of 300 brings in what lies around the tile.
        if (auto *tile = screen.findChild<SettingsTile *>(u"cloudNotSetUpTile"_s))
            screen.scrollArea()->ensureWidgetVisible(tile, 0, 300);
        QApplication::processEvents();
        ok = save(&screen, size, file(u"settings-cloud-not-set-up"_s)) && ok;
        // The wide layout: the list stays at most 720 wide, centred.
        bar->setValue(0);
        ok = save(&screen, QSize(1280, 800), file(u"settings-wide"_s)) && ok;

        // With the automatic backup on: its folder and "Back up now" tiles.
        autoBackup.setFolder(u"/home/user/Documents/ZevrinBackups"_s, u"/home/user/Documents/ZevrinBackups"_s);
        QCoro::waitFor(autoBackup.setEnabled(true));
        screen.show();
        QApplication::processEvents();
        if (auto *tile = screen.findChild<SettingsTile *>(u"backUpNowTile"_s))
            screen.scrollArea()->ensureWidgetVisible(tile, 0, 300);
        QApplication::processEvents();
        ok = save(&screen, size, file(u"settings-auto-backup-on"_s)) && ok;
        QCoro::waitFor(autoBackup.setEnabled(false));
    }
    {
        const SettingsTexts &t = SettingsTexts::of(l10n.tr());
        // Built and drawn but not run, so neither choice is carried out. Both entries start
        // unchecked.
        ChoiceDialog erase(ChoiceDialog::Options{.title = t.resetErase(),
                                                 .line = t.howToErase(),
                                                 .entries = {{.objectName = u"keepDataErase"_s,
                                                              .label = t.keepDataErase(),
                                                              .subtitle = t.keepDataEraseSubtitle(),
                                                              .icon = Icons::Glyph::restore,
                                                              .iconColor = theme::primary,
                                                              .checked = false},
                                                             {.objectName = u"eraseEverything"_s,
                                                              .label = t.eraseEverything(),
                                                              .subtitle = t.eraseEverythingSubtitle(),
                                                              .icon = Icons::Glyph::deleteOutline,
                                                              .iconColor = theme::error,
                                                              .checked = false}},
                                                 .cancelLabel = l10n.tr().cancel()});
        ok = save(&erase, QSize(420, 330), file(u"settings-erase-dialog"_s)) && ok;
    }
    {
        // One complete row, then three with an empty title, month 13 and odd words for the kind
        // and calendar, so the report has both good and faulty input to show.
        QByteArray bytes = "Bank,branch 12,qx5830,7/17,2002,birthday,lunar\n";
        for (int i = 0; i < 3; ++i)
            bytes += ",no title,,13/40,20,sometimes,moon\n";
        const ImportReport report = CsvMemoImporter::parse(bytes, Timestamp::now());
        CsvImportDialog dialog(l10n, u"memos-2025.csv"_s, report);
        ok = save(&dialog, QSize(420, 420), file(u"settings-csv-import"_s)) && ok;
    }
    {
        // A Bitwarden export with a login already in the vault, a card, a new folder and an item
        // of a kind the importer does not know.
        const QByteArray bytes = R"({"encrypted": false,
            "folders": [{"id": "f1", "name": "Travel"}],
            "items": [
              {"type": 1, "name": "Airline", "folderId": "f1",
               "login": {"uris": [{"uri": "https://fly.example.com"}], "username": "me", "password": "Wings-2024"}},
              {"type": 1, "name": "Hotel", "folderId": "f1",
               "login": {"uris": [{"uri": "https://stay.example.com"}], "username": "me", "password": "Sleep-2024"}},
              {"type": 3, "name": "Travel card", "card": {"number": "4111111111111111"}},
              {"type": 9, "name": "Something else"}
            ]})";
        const ExportReport report = ExportImporter::parse(bytes, std::nullopt, Timestamp::now());
        // A copy of the vault, so the entry appended below stays out of the real one.
        Vault existing = vault.vault();
        // The first login parsed from the export goes into the copy, so the plan meets it a second
        // time and the summary can show an entry already present. first() needs a non-empty list,
        // so the JSON must keep at least one login.
        PasswordEntry known = report.memos.first().memo;
        existing.passwords.append(known);
        const ImportPlan plan = ImportPlan::make(report.memos, existing);
        ExportImportDialog dialog(l10n, u"bitwarden_export.json"_s, report, plan);
        ok = save(&dialog, QSize(440, 480), file(u"import-summary"_s)) && ok;
    }
    vault.lock();
    return ok;
}

} // namespace zevrin::shots
