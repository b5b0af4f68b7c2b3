#pragma once

#include "core/export/bulk_attachment_export.h"
#include "core/storage/atomic_file.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace zevrin {

// The steps of "Export all attachments" that talk to the user, so the order of the flow and its
// outcomes are decided here and tested without a window.
struct BulkExportSteps
{
    // Warns that the files will be unencrypted; true to go on.
    std::function<QCoro::Task<bool>(int count)> confirm;
    // The master password, or none when the user cancels.
    std::function<QCoro::Task<std::optional<QString>>()> askMasterPassword;
    std::function<QCoro::Task<bool>(QString password)> verifyMasterPassword;
    // The chosen folder, or none when the user cancels.
    std::function<QCoro::Task<std::optional<QString>>()> pickFolder;
    // Shows the progress that cannot be dismissed; called with (0, total) first.
    BulkAttachmentExport::Progress progress;
    // Closes the progress, whatever the outcome.
    std::function<void()> finishProgress;
    BulkAttachmentExport::Load load;
    // How the files reach the disk; the real file system when none.
    FileSystemOps *fileOps = nullptr;
};

struct BulkExportOutcome
{
    enum class Kind
    {
        nothingToExport,   // "No attachments to export"
        cancelled,         // nothing to say
        wrongPassword,     // "Current password is incorrect"
        folderUnavailable, // "Can't access the folder"
        finished,          // the result says how it went
    };
    Kind kind = Kind::cancelled;
    BulkExportResult result;
};

// Runs the whole flow over `attachments`: confirmation, master password, folder, export.
[[nodiscard]] QCoro::Task<BulkExportOutcome> runBulkExportFlow(QList<Attachment> attachments, BulkExportSteps steps);

} // namespace zevrin
