#pragma once

#include "data/models/timestamp.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace zevrin {

// One entry of a change history: when, which fields (see diffFields), and for memos the password
// before the change when it changed.
struct EditRecord
{
    Timestamp at{};
    QStringList fields{};
    std::optional<QString> oldPassword{};

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] static EditRecord fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const EditRecord &, const EditRecord &) = default;
};

} // namespace zevrin
