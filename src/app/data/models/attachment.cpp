/*
 * Converts attachment references to and from JSON and derives the id list that entries compare;
 * the file contents are not touched here.
 */
#include "data/models/attachment.h"

#include "data/models/enum_names.h"
#include "data/models/tree_json_source.h"
#include "data/models/utf8_text.h"
#include "data/models/vault_record_reader.h"

namespace zevrin {

Attachment Attachment::legacyImage(const QString &id)
{
    // The file name follows from the id: "a1" becomes "a1.jpg".
    return Attachment{.id = id,
                      .fileName = id + QStringLiteral(".jpg"),
                      .mime = QStringLiteral("image/jpeg"),
                      .ext = QStringLiteral("jpg"),
                      .sizeBytes = 0,
                      .kind = AttachmentKind::image};
}

nlohmann::ordered_json Attachment::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = toUtf8String(id);
    json["fileName"] = toUtf8String(fileName);
    json["mime"] = toUtf8String(mime);
    json["ext"] = toUtf8String(ext);
    json["sizeBytes"] = sizeBytes;
    // The name is looked up by the enumerator's position, so EnumNames must list the names in
    // declaration order.
    json["kind"] = enumName(kind);
    return json;
}

Attachment Attachment::fromJson(const nlohmann::ordered_json &json)
{
    return VaultRecordReader<TreeJsonSource>::attachment(&json);
}

QStringList attachmentIdsOf(const QList<Attachment> &attachments)
{
    // Order and duplicates are kept, so two lists match only when their ids agree position by
    // position.
    QStringList ids;
    ids.reserve(attachments.size());
    for (const Attachment &attachment : attachments)
        ids.append(attachment.id);
    return ids;
}

} // namespace zevrin
