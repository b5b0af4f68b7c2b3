#include "data/models/attachment.h"

#include "data/models/enum_names.h"
#include "data/models/json_object_reader.h"
#include "data/models/utf8_text.h"

namespace zevrin {

Attachment Attachment::legacyImage(const QString &id)
{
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
    json["kind"] = enumName(kind);
    return json;
}

Attachment Attachment::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader in(json, "Attachment");
    return Attachment{.id = in.requiredText("id"),
                      .fileName = in.text("fileName"),
                      .mime = in.text("mime", QStringLiteral("application/octet-stream")),
                      .ext = in.text("ext"),
                      .sizeBytes = in.integer64("sizeBytes", 0),
                      .kind = in.enumValue("kind", AttachmentKind::file)};
}

} // namespace zevrin
