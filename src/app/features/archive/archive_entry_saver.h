#pragma once

#include "data/models/archive_entry.h"
#include "state/vault_change.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace zevrin {

class VaultController;

// A file or photo added in the editor and not stored yet.
struct PendingArchiveFile
{
    QByteArray bytes;
    QString fileName;
    QString ext;
    AttachmentKind kind = AttachmentKind::file;
};

// What the archive editor holds when the user saves.
struct ArchiveForm
{
    QString title;
    QString description;
    std::optional<QString> categoryId;
    QList<Attachment> existing;
    QList<PendingArchiveFile> pending;
};

// Stores an archive entry with its new files in one change of the vault: a failed attempt
// changes nothing and leaves no file behind.
class ArchiveEntrySaver
{
public:
    ArchiveEntrySaver() = delete;
    // Based on `original` as the editor read it, or a new entry under `newId` (made once per
    // editor, so a retry never makes a second entry). Throws what storing or writing threw.
    [[nodiscard]] static QCoro::Task<ChangeOutcome> save(VaultController &vault, std::optional<ArchiveEntry> original,
                                                         QString newId, ArchiveForm form);
};

} // namespace zevrin
