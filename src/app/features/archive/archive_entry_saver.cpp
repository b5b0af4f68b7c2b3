#include "features/archive/archive_entry_saver.h"

#include "core/storage/attachment_store.h"
#include "core/util/clock.h"
#include "core/validation/file_rules.h"
#include "state/vault_controller.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcArchiveSave, "zevrin.archive")

namespace zevrin {

QCoro::Task<ArchiveEntry> ArchiveEntrySaver::save(VaultController &vault, std::optional<ArchiveEntry> original,
                                                  ArchiveForm form)
{
    QStringList stored;
    const auto removeStored = [&] {
        for (const QString &id : std::as_const(stored)) {
            try {
                vault.removeAttachment(id);
            } catch (const std::exception &error) {
                qCWarning(lcArchiveSave) << "cannot remove an attachment of a failed save:" << error.what();
            }
        }
    };

    QList<Attachment> attachments = form.existing;
    ArchiveEntry entry;
    try {
        for (const PendingArchiveFile &pending : std::as_const(form.pending)) {
            const QString id = vault.storeAttachment(pending.bytes);
            stored.append(id);
            Attachment attachment;
            attachment.id = id;
            attachment.fileName = pending.fileName;
            attachment.mime = FileRules::mimeFor(pending.ext);
            attachment.ext = pending.ext;
            attachment.sizeBytes = pending.bytes.size();
            attachment.kind = pending.kind;
            attachments.append(attachment);
        }
        const QString title = form.title.trimmed();
        const QString description = form.description.trimmed();
        if (original) {
            entry = original->copyWith({.title = title,
                                        .description = description,
                                        .attachments = attachments,
                                        .categoryId = form.categoryId,
                                        .clearCategory = !form.categoryId.has_value()},
                                       vault.clock().timestamp());
        } else {
            entry = ArchiveEntry::create(title, description, form.categoryId, attachments, vault.clock().timestamp());
        }
    } catch (...) {
        removeStored();
        throw;
    }
    try {
        QCoro::Task<void> saving = vault.upsertArchive(entry);
        co_await std::move(saving);
    } catch (...) {
        // Files the open vault refers to now (a change kept in memory although writing failed)
        // must stay; only unreferenced ones are ours to clean up.
        if (const std::optional<ArchiveEntry> kept = vault.archiveById(entry.id)) {
            const QStringList referenced = kept->attachmentIds();
            stored.removeIf([&](const QString &id) { return referenced.contains(id); });
        }
        removeStored();
        throw;
    }
    co_return entry;
}

} // namespace zevrin
