#include "core/export/bulk_attachment_export.h"

#include "core/export/attachment_export_namer.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBulkExport, "zevrin.export.bulk")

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
    throw std::runtime_error("no free file name");
}

} // namespace

QCoro::Task<BulkExportResult> BulkAttachmentExport::run(QList<Attachment> attachments, Load load, Progress onProgress,
                                                        ExportFolder &target)
{
    AttachmentExportNamer namer;
    for (const QString &name : target.existingNames())
        namer.reserve(name);

    BulkExportResult result;
    const int total = int(attachments.size());
    for (int i = 0; i < total; ++i) {
        const Attachment &attachment = attachments.at(i);
        try {
            QCoro::Task<std::optional<QByteArray>> loading = load(attachment.id);
            const std::optional<QByteArray> bytes = co_await std::move(loading);
            if (!bytes) {
                result.failed.append(attachment.fileName);
            } else {
                result.exported.append(writeUnderFreeName(namer, target, attachment, *bytes));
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
