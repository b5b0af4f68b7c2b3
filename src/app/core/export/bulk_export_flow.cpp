/*
 * Takes a bulk attachment export from the first question to its outcome, as one coroutine that
 * waits for each step before it starts the next. Consent, the master password and a usable folder
 * are settled in that order, and a step that says no ends the flow before an attachment is loaded.
 * Only then do the attachments move into the run, which reports through the same progress callback
 * the flow opens with zero done.
 */
#include "core/export/bulk_export_flow.h"

#include "base/log_categories.h"
#include "core/export/directory_export_folder.h"

namespace zevrin {

QCoro::Task<BulkExportOutcome> runBulkExportFlow(QList<Attachment> attachments, BulkExportSteps steps)
{
    using Kind = BulkExportOutcome::Kind;
    if (attachments.isEmpty())
        co_return BulkExportOutcome{Kind::nothingToExport, {}};

    QCoro::Task<bool> confirming = steps.confirm(int(attachments.size()));
    const bool confirmed = co_await std::move(confirming);
    if (!confirmed)
        co_return BulkExportOutcome{Kind::cancelled, {}};

    QCoro::Task<std::optional<QString>> asking = steps.askMasterPassword();
    const std::optional<QString> password = co_await std::move(asking);
    if (!password)
        co_return BulkExportOutcome{Kind::cancelled, {}};
    QCoro::Task<bool> verifying = steps.verifyMasterPassword(*password);
    const bool verified = co_await std::move(verifying);
    if (!verified)
        co_return BulkExportOutcome{Kind::wrongPassword, {}};

    QCoro::Task<std::optional<QString>> picking = steps.pickFolder();
    const std::optional<QString> path = co_await std::move(picking);
    if (!path)
        co_return BulkExportOutcome{Kind::cancelled, {}};
    // The folder lives in this coroutine's frame until the run has been awaited, so the pointer
    // its worker steps hold stays valid.
    std::optional<DirectoryExportFolder> folder =
        DirectoryExportFolder::resolve(*path, steps.fileOps ? *steps.fileOps : FileSystemOps::real());
    if (!folder)
        co_return BulkExportOutcome{Kind::folderUnavailable, {}};

    const int total = int(attachments.size());
    if (steps.progress)
        steps.progress(0, total);
    BulkExportOutcome outcome{Kind::finished, {}};
    try {
        QCoro::Task<BulkExportResult> running =
            BulkAttachmentExport::run(std::move(attachments), steps.load, steps.progress, *folder);
        outcome.result = co_await std::move(running);
    } catch (const std::exception &error) {
        // An attachment that fails is counted inside the run; what arrives here stopped the run
        // itself, such as a failed listing, and the result stays empty.
        qCWarning(lcBulkExportFlow) << "bulk export stopped:" << error.what();
        outcome.kind = Kind::folderUnavailable;
    }
    // Reached after a caught exception too.
    if (steps.finishProgress)
        steps.finishProgress();
    co_return outcome;
}

} // namespace zevrin
