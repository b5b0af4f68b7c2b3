#pragma once

#include "data/models/archive_entry.h"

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

// Stores an archive entry with its new files. A save that fails part-way removes the files it
// stored, so a failed attempt leaves nothing behind.
class ArchiveEntrySaver
{
public:
    ArchiveEntrySaver() = delete;
    // The stored entry. Throws what storing or saving threw.
    static QCoro::Task<ArchiveEntry> save(VaultController &vault, std::optional<ArchiveEntry> original,
                                          ArchiveForm form);
};

} // namespace zevrin
