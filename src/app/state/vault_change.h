#pragma once

#include "data/models/attachment.h"
#include "data/models/timestamp.h"
#include "data/models/vault.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zevrin {

// What a change was based on: nothing in particular (a change of the whole vault, decided on the
// vault as it is when its turn comes), a record the caller creates, or a stored record as the
// caller read it. A change based on a record that changed or went meanwhile is refused.
struct ChangeBasis
{
    enum class Record
    {
        none,
        memo,
        archive
    };

    Record record = Record::none;
    QString id;
    // The record's updatedAt as read; none for a record the caller creates under `id`.
    std::optional<Timestamp> seen;

    [[nodiscard]] static ChangeBasis wholeVault() { return {}; }
    [[nodiscard]] static ChangeBasis newRecord(Record record, QString id)
    {
        return {.record = record, .id = std::move(id), .seen = std::nullopt};
    }
    [[nodiscard]] static ChangeBasis asRead(Record record, QString id, Timestamp updatedAt)
    {
        return {.record = record, .id = std::move(id), .seen = updatedAt};
    }
};

enum class ChangeOutcome
{
    saved,
    // The change found nothing to do; nothing was written.
    nothingToSave,
    // The record was saved by someone else after the caller read it; nothing was written.
    changedElsewhere,
    // The record was deleted after the caller read it; nothing was written.
    deletedMeanwhile
};

// A file or photo chosen in an editor. The transaction stores it under the data key in its turn,
// before it writes the vault, and removes it again when the write fails.
struct NewAttachmentFile
{
    QByteArray bytes;
    QString fileName;
    QString ext;
    AttachmentKind kind = AttachmentKind::file;
};

// One change of the vault, applied to a copy of it in the transaction's turn.
struct VaultChange
{
    ChangeBasis basis;
    QList<NewAttachmentFile> files;
    // Edits `copy`; `added` are the stored `files` as attachments, in the same order. False when
    // there is nothing to write.
    std::function<bool(Vault &copy, const QList<Attachment> &added)> apply;
    // Runs first in the turn and throws to refuse the change (the browser's session checks).
    std::function<void()> precondition;
    // Runs once the written vault is durable, before any attachment file is removed.
    std::function<void()> written;
    // Removes every attachment file the written vault does not name, not only those the change
    // dropped (a restore replaces the whole vault).
    bool pruneUnreferenced = false;
    // The memo list may have changed: the reminders follow the written vault.
    bool memosChanged = false;
};

// How a transaction ended, with the vault as it is afterwards (the written copy, or the vault it
// read when nothing was written).
struct ChangeResult
{
    ChangeOutcome outcome = ChangeOutcome::nothingToSave;
    Vault vault;
};

} // namespace zevrin
