#pragma once

#include "data/models/attachment.h"
#include "data/models/edit_record.h"
#include "data/models/timestamp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace zevrin {

struct ArchiveEntryChanges
{
    std::optional<QString> title{};
    std::optional<QString> description{};
    std::optional<QList<Attachment>> attachments{};
    std::optional<QString> categoryId{};
    bool clearCategory = false;
};

// One archive document: a title, a description and its attachments.
struct ArchiveEntry
{
    QString id{};
    QString title{};
    QString description{};
    std::optional<QString> categoryId{};
    QList<Attachment> attachments{};
    QList<EditRecord> history{};
    Timestamp createdAt{};
    Timestamp updatedAt{};

    // A new entry: random id, createdAt = updatedAt = `now`.
    [[nodiscard]] static ArchiveEntry create(QString title, QString description, std::optional<QString> categoryId,
                                             QList<Attachment> attachments, Timestamp now);

    // Same id, history and createdAt; updatedAt = `now`.
    [[nodiscard]] ArchiveEntry copyWith(const ArchiveEntryChanges &changes, Timestamp now) const;
    [[nodiscard]] QStringList attachmentIds() const;
    // "title", "note" (description), "attachments", "category".
    [[nodiscard]] QStringList diffFields(const ArchiveEntry &other) const;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] static ArchiveEntry fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const ArchiveEntry &, const ArchiveEntry &) = default;
};

} // namespace zevrin
