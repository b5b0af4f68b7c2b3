#pragma once

#include "core/export/export_folder.h"
#include "data/models/attachment.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace zevrin {

// What one bulk export did: the names written, in order, and the stored file names of the
// attachments that could not be exported.
struct BulkExportResult
{
    QStringList exported;
    QStringList failed;
};

// Writes every given attachment, decrypted, into a folder under its own file name made safe and
// unique there. One attachment that cannot be loaded or written is counted as failed and the run
// goes on with the next. The folder is listed and written on worker threads, one call at a time,
// so the calling thread's event loop runs between two attachments.
class BulkAttachmentExport
{
public:
    // The plaintext of a stored attachment, or none when its file is missing.
    using Load = std::function<QCoro::Task<std::optional<QByteArray>>(QString attachmentId)>;
    // (done, total) after each attachment.
    using Progress = std::function<void(int done, int total)>;

    // Names taken in the folder at this moment are tried again with the next number.
    static constexpr int kMaxNameAttempts = 1000;

    [[nodiscard]] static QCoro::Task<BulkExportResult> run(QList<Attachment> attachments, Load load,
                                                           Progress onProgress, ExportFolder &target);
};

} // namespace zevrin
