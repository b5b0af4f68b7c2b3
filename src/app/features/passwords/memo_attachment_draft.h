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

// The editor's attachments while it is open: the stored ones it keeps and the new ones it will
// store on save. Nothing touches the attachment store until commit().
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

    // Stores every pending attachment with `store` (which gives the new id), in the order added,
    // and gives the kept attachments followed by the new ones. When a store fails, the files
    // stored by this call are removed with `remove` and the error passes on.
    [[nodiscard]] QList<Attachment> commit(const std::function<QString(const PendingAttachment &)> &store,
                                           const std::function<void(const QString &id)> &remove,
                                           QStringList *storedIds = nullptr) const;

    // "1.5MB" from 1,048,576 bytes on, otherwise whole kibibytes "1024KB".
    [[nodiscard]] static QString sizeText(qint64 bytes);

private:
    QList<Attachment> m_existing;
    QList<PendingAttachment> m_pending;
};

} // namespace zevrin
