/*
 * Keeps the list of stored attachments apart from the list of new files, and lets a new file in
 * only after its name and size pass the rules.
 */
#include "features/notes/memo_attachment_draft.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zevrin {

MemoAttachmentDraft::MemoAttachmentDraft(QList<Attachment> existing) : m_existing(std::move(existing)) {}

void MemoAttachmentDraft::removeExisting(const QString &id)
{
    // An unknown id leaves the list as it is.
    m_existing.removeIf([&](const Attachment &a) { return a.id == id; });
}

void MemoAttachmentDraft::removePending(qsizetype index)
{
    if (index >= 0 && index < m_pending.size())
        m_pending.removeAt(index);
}

std::optional<FileRules::FileError> MemoAttachmentDraft::add(const QString &fileName, const QByteArray &bytes,
                                                             AttachmentSource source)
{
    // A refused file leaves the draft unchanged.
    if (const auto error = FileRules::validate(fileName, bytes.size(), source))
        return error;
    // The kind follows the source, not the extension.
    m_pending.append(PendingAttachment{
        .bytes = bytes,
        .fileName = fileName,
        .ext = FileRules::extOf(fileName),
        .sizeBytes = bytes.size(),
        .kind = source == AttachmentSource::camera ? AttachmentKind::image : AttachmentKind::file,
    });
    return std::nullopt;
}

QString MemoAttachmentDraft::sizeText(qint64 bytes)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    if (bytes >= mebibyte)
        return QString::number(static_cast<double>(bytes) / mebibyte, 'f', 1) + u"MB"_s;
    // Rounds to the nearest whole number: 1536 bytes give "2KB", and 500 bytes give "0KB".
    return QString::number(std::llround(static_cast<double>(bytes) / 1024.0)) + u"KB"_s;
}

} // namespace zevrin
