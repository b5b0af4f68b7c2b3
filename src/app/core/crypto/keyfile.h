#pragma once

#include "core/crypto/kdf_params.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zevrin {

// The content of "keyfile.json": the data key wrapped under a key derived from the master
// password, with what is needed to derive that key again, and the password hint.
//
//   {"version":2,"kdf":{…},"salt":"<Base64>","wrappedKey":"<Base64 envelope>","hint":"…"}
struct Keyfile
{
    static constexpr int kVersion = 2;

    QByteArray salt;
    KdfParams kdf;
    QByteArray wrappedKey; // envelope of the 32 data-key bytes
    std::optional<QString> hint;

    // Reads a key file. "salt", "kdf" and "wrappedKey" are required with their JSON types and
    // strict standard Base64; "hint" may be missing or null; "version" is not read, so files of
    // other versions open as long as their shape is the same. Throws FormatError for anything else,
    // including bytes that are not UTF-8 JSON.
    [[nodiscard]] static Keyfile parse(QByteArrayView bytes);

    // Compact UTF-8 JSON with the keys in the order above; no hint is written as "".
    [[nodiscard]] QByteArray serialize() const;
};

} // namespace zevrin
