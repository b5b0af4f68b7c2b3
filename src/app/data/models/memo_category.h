/*
 * Holds a category as a plain value with JSON conversion both ways; two categories are equal when
 * both fields match.
 */
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace zevrin {

struct MemoCategory
{
    QString id{};
    QString name{};

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] static MemoCategory fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const MemoCategory &, const MemoCategory &) = default;
};

} // namespace zevrin
