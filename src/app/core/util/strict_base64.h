#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace zevrin {

// Decodes standard Base64 as this program writes it: the "+/" alphabet, padded to a multiple of
// four characters, no white space. Anything else gives none, so a damaged stored value is
// reported instead of being decoded into different bytes.
[[nodiscard]] std::optional<QByteArray> decodeStrictBase64(QByteArrayView text);

} // namespace zevrin
