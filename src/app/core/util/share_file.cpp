/*
 * Cleans the proposed name first, then awaits the save dialog and reports a missing path as
 * cancelled.
 */
#include "core/util/share_file.h"

#include "core/export/attachment_export_namer.h"
#include "core/validation/file_rules.h"
#include "ports/file_dialogs.h"

namespace zevrin {

QString proposedSaveName(const QString &fileName)
{
    // Sanitizing comes before truncating, so the length limit applies to the cleaned name; a name
    // with nothing left becomes "attachment".
    const QString name = AttachmentExportNamer::truncate(AttachmentExportNamer::sanitize(fileName));
    return name.isEmpty() ? QStringLiteral("attachment") : name;
}

QCoro::Task<ShareFileOutcome> shareOrSaveFile(FileDialogs &dialogs, QByteArray bytes, QString fileName)
{
    const QString name = proposedSaveName(fileName);
    QCoro::Task<std::optional<QString>> saving = dialogs.saveFile(name, FileRules::extOf(name), std::move(bytes));
    const std::optional<QString> path = co_await std::move(saving);
    co_return path ? ShareFileOutcome::saved : ShareFileOutcome::cancelled;
}

} // namespace zevrin
