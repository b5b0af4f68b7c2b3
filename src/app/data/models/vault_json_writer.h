#pragma once

#include "data/models/json_byte_writer.h"

#include <QByteArray>

#include <utility>

namespace zevrin {

struct Vault;

// Writes the vault document as compact UTF-8 JSON straight into one buffer, byte for byte what
// vault.toJson().dump() gives (same key order, same escaping, non-ASCII unescaped), but without
// building the JSON tree: every save of the vault runs this.
[[nodiscard]] QByteArray writeVaultJson(const Vault &vault);

// The same bytes in pieces: fills `first` and hands each full buffer to `flush` (see
// JsonByteWriter); returns the last buffer and how many of its bytes belong to the document.
[[nodiscard]] std::pair<QByteArray, qsizetype> writeVaultJson(const Vault &vault, QByteArray first,
                                                              JsonByteWriter::Flush flush);

} // namespace zevrin
