#include "core/export/bulk_attachment_export.h"

#include "base/async.h"
#include "base/error.h"
#include "base/log_categories.h"
#include "core/export/attachment_export_namer.h"

namespace zevrin {

namespace {

// Writes under the namer's name, taking the next name while the folder has one taken meanwhile.
QString writeUnderFreeName(AttachmentExportNamer &namer, ExportFolder &target, const Attachment &attachment,
                           const QByteArray &bytes)
{
    for (int attempt = 0; attempt < BulkAttachmentExport::kMaxNameAttempts; ++attempt) {
        const QString name = namer.nameFor(attachment.ext, attachment.fileName, attachment.id);
        if (target.writeNew(name, bytes) == ExportFolder::WriteResult::written)
            return name;
    }
    throw Error(QStringLiteral("no free file name"));
}

} // namespace

QCoro::Task<BulkExportResult> BulkAttachmentExport::run(QList<Attachment> attachments, Load load, Progress onProgress,
                                                        ExportFolder &target)
{
    // Listing the folder and every file's write, flush and rename run on a worker, one step at a
    // time while this coroutine waits: the thread that started the run (the window's) is free
    // between two steps to repaint the progress and answer the user. The namer and the folder are
    // only ever used by the one step that runs.
    auto namer = std::make_shared<AttachmentExportNamer>();
    ExportFolder *const folder = &target;
    auto listing = runOnWorker([namer, folder] {
        for (const QString &name : folder->existingNames())
            namer->reserve(name);
    });
    co_await std::move(listing);

    BulkExportResult result;
    const int total = int(attachments.size());
    for (int i = 0; i < total; ++i) {
        const Attachment attachment = attachments.at(i);
        try {
            QCoro::Task<std::optional<QByteArray>> loading = load(attachment.id);
            const std::optional<QByteArray> bytes = co_await std::move(loading);
            if (!bytes) {
                result.failed.append(attachment.fileName);
            } else {
                const QByteArray plaintext = *bytes;
                auto writing = runOnWorker([namer, folder, attachment, plaintext] {
                    return writeUnderFreeName(*namer, *folder, attachment, plaintext);
                });
                result.exported.append(co_await std::move(writing));
            }
        } catch (const std::exception &error) {
            qCWarning(lcBulkExport) << "attachment" << i + 1 << "of" << total << "not exported:" << error.what();
            result.failed.append(attachment.fileName);
        }
        if (onProgress)
            onProgress(i + 1, total);
    }
    co_return result;
}

} // namespace zevrin
