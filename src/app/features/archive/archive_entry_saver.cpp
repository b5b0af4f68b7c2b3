/*
 * Turns what the editor holds into one vault change and hands back its outcome. The new files go
 * to the vault as bytes, together with a function that builds the entry from the stored version
 * and the attachments made from those files. The coroutine keeps a reference to the vault while it
 * waits, so the vault must outlive the save.
 */
#include "features/archive/archive_entry_saver.h"

#include "core/util/clock.h"
#include "state/vault_controller.h"

namespace zevrin {

QCoro::Task<ChangeOutcome> ArchiveEntrySaver::save(VaultController &vault, std::optional<ArchiveEntry> original,
                                                   QString newId, ArchiveForm form)
{
    // An edit names the entry's id and the updatedAt the editor read, which ties the change to
    // that version; a new entry has only its id.
    const ChangeBasis basis = original
                                  ? ChangeBasis::asRead(ChangeBasis::Record::archive, original->id, original->updatedAt)
                                  : ChangeBasis::newRecord(ChangeBasis::Record::archive, newId);
    QList<NewAttachmentFile> files;
    for (const PendingArchiveFile &pending : std::as_const(form.pending))
        files.append(NewAttachmentFile{
            .bytes = pending.bytes, .fileName = pending.fileName, .ext = pending.ext, .kind = pending.kind});
    const QString title = form.title.trimmed();
    const QString description = form.description.trimmed();
    const std::optional<QString> categoryId = form.categoryId;
    const QList<Attachment> kept = form.existing;
    const Clock &clock = vault.clock();
    // The function copies the form values it needs and refers only to the clock, which it gets
    // from the vault.
    auto saving = vault.saveArchive(basis, std::move(files),
                                    [title, description, categoryId, kept, newId, &clock](
                                        const std::optional<ArchiveEntry> &stored, const QList<Attachment> &added) {
                                        // Kept files come first and new ones after them. An
                                        // attachment the user removed is absent from `kept` and so
                                        // drops out of the entry.
                                        const QList<Attachment> attachments = kept + added;
                                        // With a stored version, the fields not named here are
                                        // left to copyWith(). clearCategory is true exactly when
                                        // the form has no category.
                                        if (stored) {
                                            return stored->copyWith({.title = title,
                                                                     .description = description,
                                                                     .attachments = attachments,
                                                                     .categoryId = categoryId,
                                                                     .clearCategory = !categoryId.has_value()},
                                                                    clock.timestamp());
                                        }
                                        ArchiveEntry entry = ArchiveEntry::create(title, description, categoryId,
                                                                                  attachments, clock.timestamp());
                                        // The id made when the editor opened: a retry after a failed save never makes a
                                        // second entry.
                                        entry.id = newId;
                                        return entry;
                                    });
    const ChangeOutcome outcome = co_await std::move(saving);
    co_return outcome;
}

} // namespace zevrin
