#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace zevrin {

enum class AttachmentKind
{
    image,
    file
};

// Reference to one encrypted attachment file; the bytes live in the attachment store under `id`.
struct Attachment
{
    QString id{};
    QString fileName{};
    QString mime = QStringLiteral("application/octet-stream");
    QString ext{};
    qint64 sizeBytes = 0;
    AttachmentKind kind = AttachmentKind::file;

    // The attachment of an image stored under the old memo format ("<id>.jpg", image/jpeg, size 0).
    [[nodiscard]] static Attachment legacyImage(const QString &id);

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] static Attachment fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const Attachment &, const Attachment &) = default;
};

// The ids of a list of attachments, in order (what the change history compares).
[[nodiscard]] QStringList attachmentIdsOf(const QList<Attachment> &attachments);

} // namespace zevrin
