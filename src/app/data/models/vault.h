#pragma once

#include "data/models/archive_entry.h"
#include "data/models/memo_category.h"
#include "data/models/password_entry.h"
#include "data/models/password_rule.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <nlohmann/json.hpp>

#include <optional>

namespace zevrin {

// The whole decrypted vault document.
struct Vault
{
    QList<PasswordEntry> passwords;
    QList<ArchiveEntry> archives;
    QList<MemoCategory> categories;
    std::optional<PasswordRule> passwordRule;

    static constexpr int kSchemaVersion = 5;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] static Vault fromJson(const nlohmann::ordered_json &json);

    // Compact UTF-8 JSON, byte for byte what toJson().dump() gives, written without building a
    // JSON tree (this runs on every save).
    [[nodiscard]] QByteArray toJsonBytes() const;
    // Parses UTF-8 JSON text (strict: malformed UTF-8, malformed JSON, a non-object document or a
    // bad record throw FormatError).
    [[nodiscard]] static Vault fromJsonBytes(QByteArrayView utf8);

    friend bool operator==(const Vault &, const Vault &) = default;
};

} // namespace zevrin
