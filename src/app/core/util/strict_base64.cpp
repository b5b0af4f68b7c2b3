#include "core/util/strict_base64.h"

namespace zevrin {

std::optional<QByteArray> decodeStrictBase64(QByteArrayView text)
{
    // Qt's strict mode still accepts missing padding and a dangling sixth bit group.
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Decoded straight from the caller's buffer: the text may be key material and must not be
    // left behind in an unwiped copy.
    const QByteArray view = QByteArray::fromRawData(text.data(), text.size());
    auto result =
        QByteArray::fromBase64Encoding(view, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return std::move(result.decoded);
}

} // namespace zevrin
