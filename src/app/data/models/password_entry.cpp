/*
 * Builds, changes, compares and serialises password entries as plain values. create and copyWith
 * return a new entry and take the current time from the caller, so nothing here reads a clock.
 * diffFields compares two such values and names what differs, while toJson writes the whole entry,
 * with nested attachments and history records writing themselves. Reading goes through
 * VaultRecordReader, so a key changed in toJson must also be matched there.
 */
#include "data/models/password_entry.h"

#include "data/models/timestamp_text.h"
#include "data/models/tree_json_source.h"
#include "data/models/utf8_text.h"
#include "data/models/uuid.h"
#include "data/models/vault_record_reader.h"

namespace zevrin {

namespace {

nlohmann::ordered_json textOrNull(const std::optional<QString> &text)
{
    // Both branches are wrapped in ordered_json to give the conditional one common type; an empty
    // optional becomes an explicit null, so the key is still written.
    return text ? nlohmann::ordered_json(toUtf8String(*text)) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json intOrNull(const std::optional<int> &value)
{
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// Only the fields that decide when an event occurs; pre-alarms are reminders about it, and a change
// of them alone is not a change of the date.
bool sameOccurrence(const std::optional<EventDate> &a, const std::optional<EventDate> &b)
{
    // With at least one side empty, the dates match only if both are empty; past this line both
    // can be dereferenced.
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->month == b->month && a->day == b->day && a->year == b->year && a->kind == b->kind &&
           a->calendar == b->calendar && a->repeatYearly == b->repeatYearly;
}

} // namespace

PasswordEntry PasswordEntry::create(QString title, QString note, QString password, Timestamp now)
{
    PasswordEntry entry;
    entry.id = newUuid();
    entry.title = std::move(title);
    entry.note = std::move(note);
    entry.password = std::move(password);
    entry.createdAt = now;
    entry.updatedAt = now;
    return entry;
}

PasswordEntry PasswordEntry::copyWith(const PasswordEntryChanges &changes, Timestamp now) const
{
    // Starting from a full copy carries over id, history and createdAt, which the change set
    // cannot express.
    PasswordEntry result = *this;
    result.title = changes.title.value_or(title);
    result.note = changes.note.value_or(note);
    result.userId = changes.userId.value_or(userId);
    result.password = changes.password.value_or(password);
    result.url = changes.url.value_or(url);
    result.attachments = changes.attachments.value_or(attachments);
    // The clear flag wins even if a new date is also given. It is needed because an empty optional
    // in the changes already means "keep the old value".
    result.eventDate = changes.clearEventDate ? std::nullopt : (changes.eventDate ? changes.eventDate : eventDate);
    // There is no clear flag for the two rule fields, so copyWith can replace them but not empty
    // them.
    result.ruleYear = changes.ruleYear ? changes.ruleYear : ruleYear;
    result.ruleMonth = changes.ruleMonth ? changes.ruleMonth : ruleMonth;
    result.categoryId = changes.clearCategory ? std::nullopt : (changes.categoryId ? changes.categoryId : categoryId);
    result.updatedAt = now;
    return result;
}

QStringList PasswordEntry::attachmentIds() const
{
    return attachmentIdsOf(attachments);
}

QStringList PasswordEntry::diffFields(const PasswordEntry &other) const
{
    QStringList changed;
    if (title != other.title)
        changed.append(QStringLiteral("title"));
    if (url != other.url)
        changed.append(QStringLiteral("site"));
    if (userId != other.userId)
        changed.append(QStringLiteral("userId"));
    if (password != other.password)
        changed.append(QStringLiteral("password"));
    if (note != other.note)
        changed.append(QStringLiteral("note"));
    // Compares the id lists, so adding, removing or reordering attachments counts as a change, but
    // different details under the same ids do not.
    if (attachmentIds() != other.attachmentIds())
        changed.append(QStringLiteral("attachments"));
    if (!sameOccurrence(eventDate, other.eventDate))
        changed.append(QStringLiteral("date"));
    if (categoryId != other.categoryId)
        changed.append(QStringLiteral("category"));
    return changed;
}

nlohmann::ordered_json PasswordEntry::toJson() const
{
    // ordered_json keeps insertion order, so the assignments below fix the order of keys in the
    // output.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = toUtf8String(id);
    json["title"] = toUtf8String(title);
    json["note"] = toUtf8String(note);
    json["userId"] = toUtf8String(userId);
    json["password"] = toUtf8String(password);
    json["url"] = toUtf8String(url);
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const Attachment &attachment : attachments)
        files.push_back(attachment.toJson());
    json["attachments"] = std::move(files);
    json["eventDate"] = eventDate ? eventDate->toJson() : nlohmann::ordered_json(nullptr);
    json["ruleYear"] = intOrNull(ruleYear);
    json["ruleMonth"] = intOrNull(ruleMonth);
    json["categoryId"] = textOrNull(categoryId);
    nlohmann::ordered_json changes = nlohmann::ordered_json::array();
    for (const EditRecord &record : history)
        changes.push_back(record.toJson());
    json["history"] = std::move(changes);
    json["createdAt"] = timestampText(createdAt);
    json["updatedAt"] = timestampText(updatedAt);
    return json;
}

PasswordEntry PasswordEntry::fromJson(const nlohmann::ordered_json &json)
{
    return VaultRecordReader<TreeJsonSource>::passwordEntry(&json);
}

} // namespace zevrin
