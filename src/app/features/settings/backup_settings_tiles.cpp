/*
 * Builds the backup, restore, import and erase tiles and runs the action behind each one as a
 * coroutine. In a typical run a signal launches the coroutine, which turns away while the host is
 * busy, asks its questions in dialogs, then holds a Busy while the vault or a flow works, and ends
 * with a toast. The widget can be destroyed during a wait, so a QPointer to it is tested before
 * its members are used again. Automatic-backup state belongs to the controller, and refresh()
 * draws the tiles from there.
 */
#include "features/settings/backup_settings_tiles.h"

#include "base/async.h"
#include "base/await_finished.h"
#include "core/backup/backup_service.h"
#include "core/backup/backup_too_large_error.h"
#include "core/backup/damaged_attachment_error.h"
#include "core/importer/csv_memo_importer.h"
#include "core/importer/import_text.h"
#include "core/importer/sample_csv.h"
#include "data/models/timestamp.h"
#include "features/settings/choice_dialog.h"
#include "features/settings/csv_import_dialog.h"
#include "features/settings/export_import_flow.h"
#include "features/settings/settings_switch.h"
#include "features/settings/settings_tile.h"
#include "l10n/date_formats.h"
#include "l10n/importer/import_texts.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "ports/file_dialogs.h"
#include "shared_ui/bulk_export_runner.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/icons.h"
#include "shared_ui/launch.h"
#include "shared_ui/passphrase_dialog.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/theme.h"
#include "state/settings_flows.h"
#include "state/vault_controller.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// The button is created without a parent; the constructor passes it to its tile through
// addTrailing().
QPushButton *tileButton(const QString &objectName)
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setProperty("variant", u"outlined"_s);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(theme::font(10));
    return button;
}

} // namespace

// Members are initialised in the order the header declares them, so that order also decides the
// sequence of the addHeader() and addTile() calls. Moving a field in the header changes the
// sequence even if this list stays as it is.
BackupSettingsTiles::BackupSettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent)
    : SettingsGroup(services, host, parent), m_header(addHeader(u"backupHeader"_s)),
      m_export(addTile(u"exportBackupTile"_s)), m_restore(addTile(u"restoreTile"_s)),
      m_auto(addTile(u"autoBackupTile"_s)), m_autoSwitch(new SettingsSwitch), m_folder(addTile(u"autoFolderTile"_s)),
      m_folderButton(tileButton(u"chooseFolderButton"_s)), m_backUpNow(addTile(u"backUpNowTile"_s)),
      m_attachments(addTile(u"exportAttachmentsTile"_s)), m_csv(addTile(u"csvImportTile"_s)),
      m_sampleButton(tileButton(u"downloadSampleButton"_s)), m_fromApp(addTile(u"importFromAppTile"_s)),
      m_erase(addTile(u"eraseTile"_s))
{
    for (SettingsTile *tile :
         {m_export, m_restore, m_auto, m_folder, m_backUpNow, m_attachments, m_csv, m_fromApp, m_erase})
        tile->setActionable(true);
    m_autoSwitch->setObjectName(u"autoBackupSwitch"_s);
    m_auto->addTrailing(m_autoSwitch);
    m_folder->addTrailing(m_folderButton);
    m_csv->addTrailing(m_sampleButton);
    auto *eraseIcon = new QLabel;
    eraseIcon->setPixmap(Icons::pixmap(Icons::Glyph::deleteOutline, theme::error, 22, 2.0));
    m_erase->setLeading(eraseIcon);

    connect(m_export, &SettingsTile::activated, this, [this] { launch(this, exportBackup()); });
    connect(m_restore, &SettingsTile::activated, this, [this] { launch(this, restoreBackup()); });
    // A press on the tile is passed on as a click on the switch, so toggleAutoBackup() has one
    // source for the wanted value, the toggled signal, whichever of the two the user pressed.
    connect(m_auto, &SettingsTile::activated, m_autoSwitch, &SettingsSwitch::click);
    connect(m_autoSwitch, &SettingsSwitch::toggled, this, [this](bool on) { launch(this, toggleAutoBackup(on)); });
    connect(m_folder, &SettingsTile::activated, this, [this] { launch(this, chooseAutoBackupFolder()); });
    connect(m_folderButton, &QPushButton::clicked, this, [this] { launch(this, chooseAutoBackupFolder()); });
    connect(m_backUpNow, &SettingsTile::activated, this, [this] { launch(this, backUpNow()); });
    connect(m_attachments, &SettingsTile::activated, this, [this] { launch(this, exportAttachments()); });
    connect(m_csv, &SettingsTile::activated, this, [this] { launch(this, importCsv()); });
    connect(m_sampleButton, &QPushButton::clicked, this, [this] { launch(this, downloadSample()); });
    connect(m_fromApp, &SettingsTile::activated, this, [this] { launch(this, importFromApp()); });
    connect(m_erase, &SettingsTile::activated, this, [this] { launch(this, erase()); });
    refresh();
}

// The switch has no default branch, so a compiler can point out a status added later; the return
// after it answers for values outside the enum. For a finished run refresh() uses this text only
// when no attachment was left out, since the names are not known here.
QString BackupSettingsTiles::statusText(const SettingsTexts &texts, AutoBackupStatus status)
{
    switch (status) {
    case AutoBackupStatus::idle:
        return {};
    case AutoBackupStatus::running:
        return texts.statusBackingUp();
    case AutoBackupStatus::ok:
        return texts.statusDone();
    case AutoBackupStatus::failed:
        return texts.statusFailed();
    case AutoBackupStatus::noFolder:
        return texts.folderInaccessible();
    case AutoBackupStatus::needsPassphrase:
        return texts.backupPasswordRequired();
    }
    return {};
}

// Formats the two halves separately and joins them with one space, so the language shapes each
// half but the date stands first in all of them.
QString BackupSettingsTiles::dateTimeText(const QDateTime &value, const QString &languageCode)
{
    return DateFormats::format(value, u"yMd"_s, languageCode) + u' ' +
           DateFormats::format(value, u"Hm"_s, languageCode);
}

// Creates nothing and may run again and again: it sets texts, visibility and the switch from the
// current language and controller. The constructor calls it last, when the fields are filled in,
// and toggleAutoBackup() calls it to bring the switch back in line with the controller.
void BackupSettingsTiles::refresh()
{
    const SettingsTexts &t = texts();
    m_header->setText(t.sectionBackup());
    m_export->setTitle(t.exportBackup());
    m_export->setSubtitle(t.exportBackupSubtitle());
    m_restore->setTitle(m_s.l10n.tr().restoreFromBackup());
    m_restore->setSubtitle(t.restoreSubtitle());
    m_auto->setTitle(t.autoBackup());
    m_auto->setSubtitle(t.autoBackupSubtitle());
    m_autoSwitch->setAccessibleName(t.autoBackup());
    const AutoBackupController *backup = m_s.autoBackup;
    // The null test comes first, so a program without an automatic backup gets false here. The
    // block under "if (on)" relies on that and uses the controller without testing it again.
    const bool on = backup && backup->enabled();
    m_auto->setVisible(backup != nullptr);
    m_autoSwitch->showValue(on);
    m_folder->setVisible(on);
    m_backUpNow->setVisible(on);
    if (on) {
        m_folder->setTitle(t.autoBackupFolder());
        // An unreachable folder takes precedence over its label, which may still be known. With
        // neither a problem nor a label, the subtitle asks for a folder.
        if (backup->status() == AutoBackupStatus::noFolder)
            m_folder->setSubtitle(t.folderInaccessible(), true);
        else
            m_folder->setSubtitle(backup->folderLabel().value_or(t.chooseAFolder()));
        m_folderButton->setText(t.chooseFolder());
        m_folderButton->setAccessibleName(t.chooseFolder());
        m_backUpNow->setTitle(t.backUpNow());
        // The last run is optional and is dereferenced only in the branch where it has a value;
        // before the first run a fixed text takes its place.
        const QString last = backup->lastRun()
                                 ? t.lastAutoBackup(dateTimeText(*backup->lastRun(), m_s.l10n.languageCode()))
                                 : t.notRunYet();
        // A run can succeed and still have left attachments out. With a.jpg and b.jpg left out,
        // both names are joined with the language's separator and shown in place of the plain
        // "done" text.
        const QString status = backup->status() == AutoBackupStatus::ok && !backup->leftOutAttachments().isEmpty()
                                   ? t.statusDoneLeftOut(backup->leftOutAttachments().join(t.listSeparator()))
                                   : statusText(t, backup->status());
        // An idle controller gives an empty status, so the first line holds just the last run,
        // without a stray dot. Otherwise it reads status, dot, last run. The note on what is kept
        // has the second line in both cases.
        m_backUpNow->setSubtitle((status.isEmpty() ? last : status + u" · "_s + last) + u'\n' + t.keepsRecent());
    }
    m_attachments->setTitle(t.exportAttachments());
    m_attachments->setSubtitle(t.exportAttachmentsSubtitle());
    m_csv->setTitle(t.csvImport());
    m_csv->setSubtitle(t.csvImportSubtitle());
    m_sampleButton->setText(t.downloadSample());
    m_sampleButton->setAccessibleName(t.downloadSample());
    const ImportTexts &imports = ImportTexts::of(m_s.l10n.tr());
    m_fromApp->setTitle(imports.importFromApp());
    m_fromApp->setSubtitle(imports.importFromAppSubtitle());
    m_erase->setTitle(t.resetErase());
    m_erase->setSubtitle(t.resetEraseSubtitle());
}

// Asks for the password, then the path, then writes. The first attempt runs with default options
// and stops at a damaged attachment; if the user agrees, a second attempt writes to the same path
// with the same password and skips what is damaged.
QCoro::Task<void> BackupSettingsTiles::exportBackup()
{
    // Like the other file actions, nothing to do where the program has no file dialogs.
    if (m_host.isBusy() || !m_s.fileDialogs)
        co_return;
    // Guards the waits below: the QPointer turns null when the widget is destroyed, while the
    // coroutine goes on and still holds its own "this".
    QPointer<BackupSettingsTiles> self(this);
    const SettingsTexts &t = texts();
    const std::optional<QString> password =
        co_await showPassphraseDialog(this, m_s.l10n, t.setBackupPassword(), t.backupPasswordMessage(), true, 1);
    // No value means the dialog was dismissed, which ends the action without a message.
    if (!self || !password)
        co_return;
    // The program writes the file itself, as a stream: the backup never sits whole in memory,
    // whatever the attachments weigh.
    std::optional<QString> path;
    try {
        auto choosing = m_s.fileDialogs->chooseSavePath(t.exportBackup(), m_s.vault.suggestedBackupName(), u"zevrin"_s);
        path = co_await std::move(choosing);
    } catch (const std::exception &error) {
        if (self)
            m_host.toast(t.backupFailed(failureText(error)));
        co_return;
    }
    if (!self || !path)
        co_return; // cancelled
    // Taken only once password and path are known. It lives until the coroutine ends, so it spans
    // the first write, the question about the damaged file and the second write without a gap.
    Busy busy(this);
    std::optional<QString> damaged;
    try {
        auto writing = m_s.vault.exportBackupTo(*password, *path, BackupOptions{});
        (void)co_await std::move(writing);
        if (self)
            m_host.toast(t.backupSaved());
        co_return;
    } catch (const DamagedAttachmentError &error) {
        // C++ does not allow co_await inside a catch handler, so the name is copied out and the
        // question is asked after the try block. This handler stands before the one for
        // std::exception because handlers are tried in order.
        damaged = error.fileName();
    } catch (const std::exception &error) {
        if (self)
            m_host.toast(backupFailureText(t, error));
        co_return;
    }
    if (!self)
        co_return;
    // One unreadable photo must not cost the whole backup, but leaving it out is the user's call.
    const AppLocalizations &tr = m_s.l10n.tr();
    ConfirmOptions question{.title = t.damagedAttachmentTitle(),
                            .text = t.damagedAttachmentQuestion(*damaged),
                            .cancelLabel = tr.cancel(),
                            .acceptLabel = t.backUpWithoutDamaged(),
                            .destructive = false};
    // Refusing here ends the export without a toast, the same as cancelling one of the dialogs
    // before it.
    auto asking = askConfirmation(this, std::move(question));
    const bool go = co_await std::move(asking);
    if (!self || !go)
        co_return;
    try {
        // With skipDamaged the writer returns the names it left out, and the toast lists them if
        // there are some. A failure in this attempt goes to the general message, whatever its
        // type, so the question is asked at most once.
        auto writing = m_s.vault.exportBackupTo(*password, *path, BackupOptions{.skipDamaged = true});
        const QStringList leftOut = co_await std::move(writing);
        if (self)
            m_host.toast(leftOut.isEmpty() ? t.backupSaved() : t.backupSavedLeftOut(leftOut.join(t.listSeparator())));
    } catch (const std::exception &error) {
        if (self)
            m_host.toast(backupFailureText(t, error));
    }
}

// Picks the size message by the error's dynamic type; the cast is made on a pointer, so a mismatch
// gives null instead of throwing.
QString BackupSettingsTiles::backupFailureText(const SettingsTexts &texts, const std::exception &error)
{
    // Shifting by 20 turns bytes into whole mebibytes, rounded down: a limit of 67108864 bytes
    // would be shown as 64.
    if (dynamic_cast<const BackupTooLargeError *>(&error))
        return texts.backupFailed(texts.vaultTooLargeForBackup(int(BackupService::kMaxDocumentBytes >> 20)));
    return texts.backupFailed(failureText(error));
}

// Confirms first, then picks the file, then asks for the backup's password. Busy is taken after
// these three, so giving up at one of them leaves the vault untouched and the host not held.
QCoro::Task<void> BackupSettingsTiles::restoreBackup()
{
    if (m_host.isBusy() || !m_s.fileDialogs)
        co_return;
    QPointer<BackupSettingsTiles> self(this);
    const AppLocalizations &tr = m_s.l10n.tr();
    const SettingsTexts &t = texts();
    ConfirmOptions question{.title = tr.restoreFromBackup(),
                            .text = t.restoreConfirm(),
                            .cancelLabel = tr.cancel(),
                            .acceptLabel = t.continueLabel(),
                            .destructive = false};
    auto asking = askConfirmation(this, std::move(question));
    const bool go = co_await std::move(asking);
    if (!self || !go)
        co_return;
    QList<PickedFile> files;
    try {
        // The path is enough: the restore reads the file as a stream and checks it whole first.
        auto picking = m_s.fileDialogs->openFiles({.allowMultiple = false, .withData = false, .extensions = {}});
        files = co_await std::move(picking);
    } catch (const std::exception &error) {
        if (self)
            m_host.toast(tr.restoreFailed(failureText(error)));
        co_return;
    }
    // A cancelled picker is handled here too: an empty list fails the size test, so first() below
    // is reached only with exactly one file.
    if (!self || files.size() != 1)
        co_return;
    const std::optional<QString> password =
        co_await showPassphraseDialog(this, m_s.l10n, t.restoreAuthTitle(), t.restoreAuthMessage(), false, 1);
    if (!self || !password)
        co_return;
    Busy busy(this);
    // The flow accepts a path and bytes. The picker was told not to load the contents, so the path
    // is what leads to the data.
    auto restoring = m_host.flows().restore(files.first().path, files.first().bytes, *password);
    const SettingsOutcome outcome = co_await std::move(restoring);
    if (!self)
        co_return;
    // The flow reports expected failures as a kind, not as an exception. Three kinds have their
    // own text; the others share the general message, completed with the outcome's detail.
    if (outcome.is(SettingsOutcome::Kind::done))
        m_host.toast(t.restoreComplete());
    else if (outcome.is(SettingsOutcome::Kind::wrongPassword))
        m_host.toast(tr.wrongBackupPassword());
    else if (outcome.is(SettingsOutcome::Kind::unreadableBackup))
        m_host.toast(tr.couldntReadFile());
    else
        m_host.toast(tr.restoreFailed(outcome.detail));
}

// Runs after the switch has already reacted to the click, so each way out has to leave it showing
// what the controller really holds. Switching off goes straight to the flow; switching on needs
// the master password first.
QCoro::Task<void> BackupSettingsTiles::toggleAutoBackup(bool on)
{
    QPointer<BackupSettingsTiles> self(this);
    if (m_host.isBusy() || !m_s.autoBackup) {
        // The click has moved the switch but nothing will follow from it, so it is drawn again
        // from the controller.
        refresh();
        co_return;
    }
    const SettingsTexts &t = texts();
    if (!on) {
        Busy busy(this);
        try {
            auto disabling = m_host.flows().disableAutoBackup();
            co_await std::move(disabling);
        } catch (const std::exception &error) {
            if (self)
                m_host.toast(t.changeFailed(failureText(error)));
        }
        // Placed after the try block to run on success and on failure alike: if disabling failed,
        // the switch goes back to what the controller reports.
        if (self)
            refresh();
        co_return;
    }
    // The switch shows the controller's value until the flow has switched it on.
    m_autoSwitch->showValue(false);
    const std::optional<QString> password = co_await showPassphraseDialog(
        this, m_s.l10n, m_s.l10n.tr().enterMasterPasswordTitle(), t.autoBackupPasswordMessage(), false, 1);
    // Cancelling needs no refresh, since the switch was already put back to off before the dialog
    // opened.
    if (!self || !password)
        co_return;
    Busy busy(this);
    auto enabling = m_host.flows().enableAutoBackup(*password, t.autoBackupFolder());
    const SettingsOutcome outcome = co_await std::move(enabling);
    if (!self)
        co_return;
    // Comes before the outcome is examined, so the folder and "back up now" tiles appear or stay
    // hidden according to the controller, also when enabling failed.
    refresh();
    switch (outcome.kind) {
    case SettingsOutcome::Kind::done:
        // "Done" means the automatic backup was switched on, not that a backup has succeeded. The
        // controller's status decides the message: only ok is announced as saved, and a failed run
        // gets its own status text.
        if (m_s.autoBackup->status() == AutoBackupStatus::ok)
            m_host.toast(t.backupSaved());
        else
            m_host.toast(statusText(t, m_s.autoBackup->status()));
        break;
    case SettingsOutcome::Kind::wrongPassword:
        m_host.toast(t.currentPasswordIncorrect());
        break;
    case SettingsOutcome::Kind::noFolder:
        m_host.toast(t.chooseAFolder());
        break;
    default:
        m_host.toast(t.changeFailed(outcome.detail));
        break;
    }
}

// The flow owns the choice and stores the result; this method only passes on the dialog title. Any
// outcome except done, whatever its cause, gives the same request to choose a folder, and success
// is not announced.
QCoro::Task<void> BackupSettingsTiles::chooseAutoBackupFolder()
{
    if (m_host.isBusy())
        co_return;
    QPointer<BackupSettingsTiles> self(this);
    const SettingsTexts &t = texts();
    auto choosing = m_host.flows().chooseAutoBackupFolder(t.autoBackupFolder());
    const SettingsOutcome outcome = co_await std::move(choosing);
    if (self && !outcome.is(SettingsOutcome::Kind::done))
        m_host.toast(t.chooseAFolder());
}

// Refuses a second run while one is in progress. After the wait nothing of the widget is used,
// which is why this coroutine, unlike its neighbours, keeps no QPointer.
QCoro::Task<void> BackupSettingsTiles::backUpNow()
{
    if (m_host.isBusy() || !m_s.autoBackup || m_s.autoBackup->running())
        co_return;
    // The run reports through the controller's status, which the tile shows.
    auto running = m_s.autoBackup->runNow();
    co_await std::move(running);
}

QCoro::Task<void> BackupSettingsTiles::exportAttachments()
{
    if (m_host.isBusy() || !m_s.fileDialogs)
        co_return;
    QPointer<BackupSettingsTiles> self(this);
    // Held from before the runner starts until it ends, so whatever it asks through the file
    // dialogs is covered too. exportBackup() differs: it takes Busy only after its own questions.
    Busy busy(this);
    auto running = BulkExportRunner::run(this, m_s.l10n, m_s.vault, *m_s.fileDialogs);
    co_await std::move(running);
}

// Works in stages: pick the file, check its size, parse it on a worker, show the report in a
// dialog, and store the memos once the user accepts. Nothing reaches the vault before that last
// stage, so leaving earlier changes no data.
QCoro::Task<void> BackupSettingsTiles::importCsv()
{
    if (m_host.isBusy() || !m_s.fileDialogs)
        co_return;
    QPointer<BackupSettingsTiles> self(this);
    const SettingsTexts &t = texts();
    QList<PickedFile> files;
    try {
        // Unlike the restore, this asks for the contents, because the parser takes a byte array.
        // The limit given to the picker is the one tested again below.
        auto picking = m_s.fileDialogs->openFiles({.allowMultiple = false,
                                                   .withData = true,
                                                   .extensions = {u"csv"_s},
                                                   .maxBytes = CsvMemoImporter::kMaxFileBytes});
        files = co_await std::move(picking);
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Picking the CSV file failed:" << error.what();
        if (self)
            m_host.toast(t.couldNotReadCsv());
        co_return;
    }
    if (!self || files.size() != 1)
        co_return;
    // Both the reported size and the loaded bytes are compared with the limit, since a file that
    // was not loaded has an empty array, which would pass on its own. A file of exactly
    // kMaxFileBytes is accepted.
    const PickedFile file = files.first();
    // An oversized file comes back with its size and without its bytes: it is never read.
    if (file.sizeBytes > CsvMemoImporter::kMaxFileBytes || file.bytes.size() > CsvMemoImporter::kMaxFileBytes) {
        m_host.toast(t.couldNotReadCsv());
        co_return;
    }
    ImportReport report;
    try {
        // Bytes and time are copied into the lambda, so the worker uses nothing that belongs to
        // the widget and the parser gets one fixed moment for the whole file. Copying the
        // QByteArray is cheap, because Qt shares its data until one side changes it.
        const QByteArray bytes = file.bytes;
        const Timestamp now = Timestamp::now();
        auto parsing = runOnWorker([bytes, now] { return CsvMemoImporter::parse(bytes, now); });
        report = co_await std::move(parsing);
    } catch (const ImportError &error) {
        // A refused file says why: the user can fix an encoding or split a file, not "could not read".
        qCWarning(lcSettings) << "The CSV file was refused:" << error.what();
        // The reason selects the text, and both limits go with it. The byte limit is divided down
        // to whole mebibytes, so 10485760 bytes would read as 10.
        if (self)
            m_host.toast(
                ImportTexts::of(m_s.l10n.tr())
                    .failure(error.reason(), CsvMemoImporter::kMaxFileBytes / (1024 * 1024), ImportText::kMaxRecords));
        co_return;
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "The CSV file could not be read:" << error.what();
        if (self)
            m_host.toast(t.couldNotReadCsv());
        co_return;
    }
    if (!self)
        co_return;
    // Only a report with neither memos nor errors ends here. With no memos but three errors the
    // dialog still opens, so the user can see what was wrong with the rows.
    if (report.memos.isEmpty() && report.errors.isEmpty()) {
        m_host.toast(t.noValidRows());
        co_return;
    }
    // The dialog deletes itself on closing and is also a child of this widget, so it can vanish in
    // two ways; the QPointer notices both. The report stays in the coroutine, where the import
    // below still needs it.
    QPointer<CsvImportDialog> dialog = new CsvImportDialog(m_s.l10n, file.name, report, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    auto answering = awaitFinished(static_cast<QDialog *>(dialog.data()), &QDialog::finished);
    // open() returns at once, so the answer is awaited through the finished signal instead of a
    // nested event loop.
    const std::optional<int> answer = co_await std::move(answering);
    // An empty answer compares unequal to Accepted and so counts as a refusal. The test for memos
    // covers a dialog that was opened just to show errors: accepting it imports nothing.
    if (!self || answer != QDialog::Accepted || report.memos.isEmpty())
        co_return;
    Busy busy(this);
    try {
        auto importing = m_s.vault.importPasswords(report.memos);
        const int count = co_await std::move(importing);
        if (self)
            m_host.toast(m_s.l10n.tr().importedMemos(count));
    } catch (const std::exception &error) {
        // The words the import's own failure has, as for a restore or a backup.
        if (self)
            m_host.toast(t.backupFailed(failureText(error)));
    }
}

// Hands the import to the shared flow together with the vault, the dialogs and a way to show
// messages. The null test above is what allows the dialogs to be passed as a reference.
QCoro::Task<void> BackupSettingsTiles::importFromApp()
{
    if (m_host.isBusy() || !m_s.fileDialogs)
        co_return;
    QPointer<BackupSettingsTiles> self(this);
    Busy busy(this);
    auto running = ExportImportFlow::run({.screen = this,
                                          .l10n = m_s.l10n,
                                          .vault = m_s.vault,
                                          .dialogs = *m_s.fileDialogs,
                                          .toast = [self](const QString &text) {
                                              if (self)
                                                  self->m_host.toast(text);
                                          }});
    co_await std::move(running);
}

// Writes a ready-made example file and does not touch the vault. No path back from the dialog
// means the user cancelled, so the toast is tied to having one.
QCoro::Task<void> BackupSettingsTiles::downloadSample()
{
    if (m_host.isBusy() || !m_s.fileDialogs)
        co_return;
    QPointer<BackupSettingsTiles> self(this);
    const SettingsTexts &t = texts();
    try {
        // The dialog writes through a temporary name and a rename.
        auto saving =
            m_s.fileDialogs->saveFileTitled(t.downloadSample(), u"zevrin-sample.csv"_s, u"csv"_s, SampleCsv::bytes());
        const std::optional<QString> path = co_await std::move(saving);
        if (self && path)
            m_host.toast(t.sampleSaved());
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Writing the sample file failed:" << error.what();
        if (self)
            m_host.toast(t.couldNotExport());
    }
}

// Offers the ways to erase and passes on to the chosen one. It erases nothing and takes no Busy
// itself; both branches ask again before they act and take Busy then.
QCoro::Task<void> BackupSettingsTiles::erase()
{
    if (m_host.isBusy())
        co_return;
    QPointer<BackupSettingsTiles> self(this);
    const SettingsTexts &t = texts();
    ChoiceDialog::Options options{
        .title = t.resetErase(),
        .line = t.howToErase(),
        .entries = {},
        .cancelLabel = m_s.l10n.tr().cancel(),
    };
    // Keeping the data needs a place chosen in a file dialog; without dialogs only erasing is offered.
    const bool canKeep = m_s.fileDialogs != nullptr;
    if (canKeep) {
        options.entries.append(ChoiceDialog::Entry{.objectName = u"keepDataErase"_s,
                                                   .label = t.keepDataErase(),
                                                   .subtitle = t.keepDataEraseSubtitle(),
                                                   .icon = Icons::Glyph::restore,
                                                   .iconColor = theme::primary,
                                                   .checked = false});
    }
    options.entries.append(ChoiceDialog::Entry{.objectName = u"eraseEverything"_s,
                                               .label = t.eraseEverything(),
                                               .subtitle = t.eraseEverythingSubtitle(),
                                               .icon = Icons::Glyph::deleteOutline,
                                               .iconColor = theme::error,
                                               .checked = false});
    auto choosing = ChoiceDialog::choose(this, std::move(options));
    const std::optional<int> choice = co_await std::move(choosing);
    if (!self || !choice)
        co_return;
    // The choice is an index into the entries, and its meaning depends on canKeep. With file
    // dialogs 0 keeps the data and 1 erases it; without them the list has one entry, so 0 means
    // erase everything. Testing the index alone would confuse the two. Only the selected coroutine
    // is created.
    auto erasing = canKeep && *choice == 0 ? keepDataAndErase() : eraseEverything();
    co_await std::move(erasing);
}

// Puts a second, destructive confirmation between the choice and the reset. Success is not
// announced here; only a failure gives a toast.
QCoro::Task<void> BackupSettingsTiles::eraseEverything()
{
    QPointer<BackupSettingsTiles> self(this);
    const SettingsTexts &t = texts();
    ConfirmOptions question{.title = t.eraseEverything(),
                            .text = t.eraseEverythingConfirm(),
                            .cancelLabel = m_s.l10n.tr().cancel(),
                            .acceptLabel = t.eraseEverything(),
                            .destructive = true};
    auto asking = askConfirmation(this, std::move(question));
    const bool go = co_await std::move(asking);
    if (!self || !go)
        co_return;
    Busy busy(this);
    try {
        auto erasing = m_s.vault.factoryReset();
        co_await std::move(erasing);
    } catch (const std::exception &error) {
        if (self)
            m_host.toast(t.changeFailed(failureText(error)));
    }
}

// Relies on erase() offering this way only when file dialogs exist, and uses them without a null
// test. The order matters: password, its check, the destination, and only then the flow that
// writes the backup and erases.
QCoro::Task<void> BackupSettingsTiles::keepDataAndErase()
{
    QPointer<BackupSettingsTiles> self(this);
    const SettingsTexts &t = texts();
    // Said before anything is erased: what the kept backup will not bring back.
    const QString message = t.keptBackupMessage() + u"\n\n"_s + t.keptBackupLeavesOut();
    const std::optional<QString> password =
        co_await showPassphraseDialog(this, m_s.l10n, m_s.l10n.tr().enterMasterPasswordTitle(), message, false, 1);
    if (!self || !password)
        co_return;
    // Checking the password now lets a typing error end the action before a destination is asked
    // for. The flow receives the password again and can still report it as wrong, which is handled
    // at the end.
    bool right = false;
    try {
        auto verifying = m_s.vault.verifyMasterPassword(*password);
        right = co_await std::move(verifying);
    } catch (const std::exception &error) {
        if (self)
            m_host.toast(t.backupFailed(failureText(error)));
        co_return;
    }
    if (!self)
        co_return;
    if (!right) {
        m_host.toast(t.currentPasswordIncorrect());
        co_return;
    }
    std::optional<QString> path;
    try {
        auto choosing =
            m_s.fileDialogs->chooseSavePath(t.keepDataErase(), m_s.vault.suggestedBackupName(), u"zevrin"_s);
        path = co_await std::move(choosing);
    } catch (const std::exception &error) {
        if (self)
            m_host.toast(t.backupFailed(failureText(error)));
        co_return;
    }
    if (!self || !path)
        co_return; // cancelled: nothing is erased
    Busy busy(this);
    // The screen goes with the reset; the message belongs to the window, which stays.
    QPointer<QWidget> window = this->window();
    auto running = m_host.flows().keepDataAndErase(*password, *path);
    const SettingsOutcome outcome = co_await std::move(running);
    // Tested before the widget's own pointer, because after a successful reset the widget may be
    // gone while the user still needs the message. The failures below go through the host, so they
    // require the widget to exist.
    if (outcome.is(SettingsOutcome::Kind::done)) {
        if (window)
            Snackbar::of(window)->showMessage(t.backupSavedResetting());
        co_return;
    }
    if (!self)
        co_return;
    // An oversized vault arrives here as a kind, not as an exception, so backupFailureText()
    // cannot be used and the same wording is put together by hand.
    if (outcome.is(SettingsOutcome::Kind::refused))
        m_host.toast(t.destinationErased());
    else if (outcome.is(SettingsOutcome::Kind::tooLarge))
        m_host.toast(t.backupFailed(t.vaultTooLargeForBackup(int(BackupService::kMaxDocumentBytes >> 20))));
    else if (outcome.is(SettingsOutcome::Kind::wrongPassword))
        m_host.toast(t.currentPasswordIncorrect());
    else
        m_host.toast(t.backupFailed(outcome.detail));
}

} // namespace zevrin
