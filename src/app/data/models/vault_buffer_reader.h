#pragma once

#include "data/models/vault.h"

#include <QByteArray>

namespace zevrin {

// Vault::fromJsonBytes, reading the text where it lies when the array has room after its end for
// the parser's read-ahead (a decrypted document has), instead of copying it first. The same rules,
// results and errors; without the room it reads from a copy. (With the reader, in vault.cpp.)
[[nodiscard]] Vault vaultFromJsonBuffer(const QByteArray &utf8);

} // namespace zevrin
