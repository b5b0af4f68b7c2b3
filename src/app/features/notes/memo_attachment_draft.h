#pragma once

#include "core/validation/file_rules.h"
#include "data/models/attachment.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zevrin {

// A file or photo chosen in the editor and not stored yet.
struct PendingAttachment
{
    QByteArray bytes;
    QString fileName;
    QString ext;
    qint64 sizeBytes = 0;
    AttachmentKind kind = AttachmentKind::file;
};

// The editor's attachments while it is open: the stored ones it keeps and the new ones the save
// hands to the vault, which stores them in the same step that writes the memo.
class MemoAttachmentDraft
{
public:
    explicit MemoAttachmentDraft(QList<Attachment> existing = {});

    [[nodiscard]] const QList<Attachment> &existing() const { return m_existing; }
    [[nodiscard]] const QList<PendingAttachment> &pending() const { return m_pending; }

    void removeExisting(const QString &id);
    void removePending(qsizetype index);

    // Checks a chosen file against the rules of its source and adds it; the refusal otherwise.
    std::optional<FileRules::FileError> add(const QString &fileName, const QByteArray &bytes, AttachmentSource source);

    // "1.5MB" from 1,048,576 bytes on, otherwise whole kibibytes "1024KB".
    [[nodiscard]] static QString sizeText(qint64 bytes);

private:
    QList<Attachment> m_existing;
    QList<PendingAttachment> m_pending;
};

} // namespace zevrin
