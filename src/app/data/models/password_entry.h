#pragma once

#include "data/models/attachment.h"
#include "data/models/edit_record.h"
#include "data/models/event_date.h"
#include "data/models/timestamp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace zevrin {

// Parameters of PasswordEntry::copyWith; a field left empty keeps the old value.
// Called with designated initialisers: memo.copyWith({.title = t, .clearEventDate = true}, now).
struct PasswordEntryChanges
{
    std::optional<QString> title{};
    std::optional<QString> note{};
    std::optional<QString> userId{};
    std::optional<QString> password{};
    std::optional<QString> url{};
    std::optional<QList<Attachment>> attachments{};
    std::optional<EventDate> eventDate{};
    bool clearEventDate = false;
    std::optional<int> ruleYear{};
    std::optional<int> ruleMonth{};
    std::optional<QString> categoryId{};
    bool clearCategory = false;
};

// One memo ("note" in the interface): a site with its login, a password or hint, free text.
struct PasswordEntry
{
    QString id{};
    QString title{};
    QString note{};
    QString userId{};
    QString password{};
    QString url{};
    QList<Attachment> attachments{};
    std::optional<EventDate> eventDate{};
    std::optional<int> ruleYear{};
    std::optional<int> ruleMonth{};
    std::optional<QString> categoryId{};
    QList<EditRecord> history{};
    Timestamp createdAt{};
    Timestamp updatedAt{};

    // A new memo: random id, createdAt = updatedAt = `now`.
    [[nodiscard]] static PasswordEntry create(QString title, QString note, QString password, Timestamp now);

    // Same id, history and createdAt; updatedAt = `now`.
    [[nodiscard]] PasswordEntry copyWith(const PasswordEntryChanges &changes, Timestamp now) const;
    [[nodiscard]] QStringList attachmentIds() const;
    // Called on the stored (old) memo with the new one: names of the changed fields, in the fixed
    // order "title", "site", "userId", "password", "note", "attachments", "date", "category".
    [[nodiscard]] QStringList diffFields(const PasswordEntry &other) const;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] static PasswordEntry fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const PasswordEntry &, const PasswordEntry &) = default;
};

} // namespace zevrin
