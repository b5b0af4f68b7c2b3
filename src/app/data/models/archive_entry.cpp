/*
 * Builds, edits, compares and serializes archive entries as plain values. A new entry starts with
 * an empty history, an edit yields a changed copy, and the comparison names what differs between
 * two entries; none of these adds a history record, so that is left to the caller. Writing builds
 * the JSON tree by hand, while reading goes through the record reader that the other models use
 * too, so a key changed on one side must be changed on the other.
 */
#include "data/models/archive_entry.h"

#include "data/models/timestamp_text.h"
#include "data/models/tree_json_source.h"
#include "data/models/utf8_text.h"
#include "data/models/uuid.h"
#include "data/models/vault_record_reader.h"

namespace zevrin {

ArchiveEntry ArchiveEntry::create(QString title, QString description, std::optional<QString> categoryId,
                                  QList<Attachment> attachments, Timestamp now)
{
    ArchiveEntry entry;
    entry.id = newUuid();
    entry.title = std::move(title);
    entry.description = std::move(description);
    entry.categoryId = std::move(categoryId);
    entry.attachments = std::move(attachments);
    entry.createdAt = now;
    entry.updatedAt = now;
    return entry;
}

ArchiveEntry ArchiveEntry::copyWith(const ArchiveEntryChanges &changes, Timestamp now) const
{
    ArchiveEntry result = *this;
    result.title = changes.title.value_or(title);
    result.description = changes.description.value_or(description);
    result.attachments = changes.attachments.value_or(attachments);
    // An empty categoryId means keep the current one, so removal needs its own flag, and the flag
    // wins: with clearCategory set and categoryId "a" the result has none.
    result.categoryId = changes.clearCategory ? std::nullopt : (changes.categoryId ? changes.categoryId : categoryId);
    result.updatedAt = now;
    return result;
}

QStringList ArchiveEntry::attachmentIds() const
{
    return attachmentIdsOf(attachments);
}

QStringList ArchiveEntry::diffFields(const ArchiveEntry &other) const
{
    QStringList changed;
    if (title != other.title)
        changed.append(QStringLiteral("title"));
    if (description != other.description)
        changed.append(QStringLiteral("note"));
    // Compares ids in order: a reordered list counts as changed, a different file name under the
    // same id does not.
    if (attachmentIds() != other.attachmentIds())
        changed.append(QStringLiteral("attachments"));
    if (categoryId != other.categoryId)
        changed.append(QStringLiteral("category"));
    return changed;
}

nlohmann::ordered_json ArchiveEntry::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = toUtf8String(id);
    json["title"] = toUtf8String(title);
    json["description"] = toUtf8String(description);
    // Written as null rather than left out when unset; JsonObjectReader treats both alike.
    json["categoryId"] =
        categoryId ? nlohmann::ordered_json(toUtf8String(*categoryId)) : nlohmann::ordered_json(nullptr);
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const Attachment &attachment : attachments)
        files.push_back(attachment.toJson());
    json["attachments"] = std::move(files);
    nlohmann::ordered_json changes = nlohmann::ordered_json::array();
    for (const EditRecord &record : history)
        changes.push_back(record.toJson());
    json["history"] = std::move(changes);
    json["createdAt"] = timestampText(createdAt);
    json["updatedAt"] = timestampText(updatedAt);
    return json;
}

ArchiveEntry ArchiveEntry::fromJson(const nlohmann::ordered_json &json)
{
    return VaultRecordReader<TreeJsonSource>::archiveEntry(&json);
}

} // namespace zevrin
