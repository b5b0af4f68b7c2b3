#pragma once

#include <QByteArray>

namespace zevrin {

struct Vault;

// Writes the vault document as compact UTF-8 JSON straight into one buffer, byte for byte what
// vault.toJson().dump() gives (same key order, same escaping, non-ASCII unescaped), but without
// building the JSON tree: every save of the vault runs this.
[[nodiscard]] QByteArray writeVaultJson(const Vault &vault);

} // namespace zevrin
