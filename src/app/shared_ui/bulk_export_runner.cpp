/*
 * Connects the bulk export flow to the screen: run() packs dialogs, folder choice, password check
 * and loading into a set of callbacks, hands them to runBulkExportFlow() with the vault's
 * attachments, and turns the outcome into at most one snackbar message. The callbacks share a
 * guarded pointer to the screen and one progress dialog. Several of them hold references to the
 * arguments or to locals of run(), so the localization, vault, dialogs and file operations must
 * outlive the returned task.
 */
#include "shared_ui/bulk_export_runner.h"

#include "core/backup/user_folder_picker.h"
#include "core/export/bulk_export_flow.h"
#include "l10n/archive/archive_texts.h"
#include "l10n/localization_context.h"
#include "ports/file_dialogs.h"
#include "shared_ui/busy_dialog.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/passphrase_dialog.h"
#include "shared_ui/snackbar.h"
#include "state/vault_controller.h"

#include <QPointer>

namespace zevrin {

namespace {

[[nodiscard]] QCoro::Task<bool> confirmUnencrypted(QPointer<QWidget> screen, const ArchiveTexts &texts, QString cancel,
                                                   int count)
{
    // A screen destroyed before the question could be asked counts as a refusal.
    if (!screen)
        co_return false;
    QCoro::Task<bool> asking = askConfirmation(screen, ConfirmOptions{.title = texts.savedUnencrypted(),
                                                                      .text = texts.exportWarning(),
                                                                      .cancelLabel = std::move(cancel),
                                                                      .acceptLabel = texts.exportCount(count)});
    co_return co_await std::move(asking);
}

// An empty result means that nothing is to be said, as after a cancel; run() then shows no
// snackbar.
QString closingMessage(const ArchiveTexts &texts, const AppLocalizations &, const BulkExportOutcome &outcome)
{
    using Kind = BulkExportOutcome::Kind;
    switch (outcome.kind) {
    case Kind::nothingToExport:
        return texts.noAttachmentsToExport();
    case Kind::cancelled:
        return {};
    case Kind::wrongPassword:
        return texts.currentPasswordIncorrect();
    case Kind::folderUnavailable:
        return texts.cantAccessFolder();
    case Kind::finished:
        // One failure is enough for the mixed text: 5 exported and 2 failed gives exportedMixed(5,
        // 2), while 5 and 0 gives exportedFiles(5).
        if (!outcome.result.failed.isEmpty())
            return texts.exportedMixed(int(outcome.result.exported.size()), int(outcome.result.failed.size()));
        return texts.exportedFiles(int(outcome.result.exported.size()));
    }
    return {};
}

} // namespace

QCoro::Task<void> BulkExportRunner::run(QWidget *screen, LocalizationContext &l10n, VaultController &vault,
                                        FileDialogs &dialogs, FileSystemOps &fileOps)
{
    // The screen can be destroyed during any await below. The guard then reads null, and the steps
    // that need a parent widget give up instead of touching it.
    QPointer<QWidget> guard(screen);
    const ArchiveTexts &texts = ArchiveTexts::of(l10n.tr());
    // Lives in this coroutine's frame and is captured by reference by both progress callbacks, so
    // they are valid only until run() ends.
    QPointer<BusyDialog> progress;
    BulkExportSteps steps{
        .confirm = [guard, &texts,
                    &l10n](int count) { return confirmUnencrypted(guard, texts, l10n.tr().cancel(), count); },
        .askMasterPassword = [guard, &l10n, &texts]() -> QCoro::Task<std::optional<QString>> {
            if (!guard)
                co_return std::nullopt;
            QCoro::Task<std::optional<QString>> asking = showPassphraseDialog(
                guard, l10n, l10n.tr().enterMasterPasswordTitle(), texts.exportPasswordMessage(), false);
            co_return co_await std::move(asking);
        },
        .verifyMasterPassword = [&vault](QString password) { return vault.verifyMasterPassword(password); },
        .pickFolder = [&dialogs, &texts]() -> QCoro::Task<std::optional<QString>> {
            UserFolderPicker picker(dialogs);
            QCoro::Task<std::optional<UserFolder>> picking =
                picker.pick(texts.exportAllAttachments(), UserFolderPicker::kExportsFolderName);
            const std::optional<UserFolder> folder = co_await std::move(picking);
            if (!folder)
                co_return std::nullopt;
            co_return folder->path;
        },
        .progress =
            [guard, &progress, &texts](int done, int total) {
                if (!guard)
                    return;
                // Created on the first report, so an export that stops earlier never shows the
                // dialog. open() returns at once, which lets the export go on behind it.
                if (!progress) {
                    progress = new BusyDialog(texts.exporting(done, total), guard);
                    progress->setObjectName(QStringLiteral("exportProgress"));
                    progress->open();
                }
                progress->setText(texts.exporting(done, total));
            },
        .finishProgress =
            [&progress] {
                // The dialog is a child of the screen and may already be gone with it. Closing has
                // to go through finish(), because BusyDialog ignores other ways out, and
                // deleteLater() keeps it from lingering until the screen dies.
                if (progress) {
                    progress->finish();
                    progress->deleteLater();
                }
            },
        .load = [&vault](QString id) { return vault.loadAttachment(id); },
        .fileOps = &fileOps,
    };
    QCoro::Task<BulkExportOutcome> running = runBulkExportFlow(vault.allAttachments(), std::move(steps));
    const BulkExportOutcome outcome = co_await std::move(running);
    if (!guard)
        co_return;
    const QString message = closingMessage(texts, l10n.tr(), outcome);
    if (!message.isEmpty())
        Snackbar::of(guard)->showMessage(message);
}

} // namespace zevrin
