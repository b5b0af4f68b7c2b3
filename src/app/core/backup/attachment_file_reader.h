#pragma once

#include "core/crypto/secret_key.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace zevrin {

// Reads one stored attachment file (nonce | tag | ciphertext under the data key) in pieces, so a
// large file never has to fit in memory.
class AttachmentFileReader
{
public:
    // Gives the plaintext of the file at `path` through `emit`; false when there is no such file.
    // The pieces are authentic only when this returns: a tag that does not verify throws
    // DecryptionException after the last piece, and a caller must then drop what it was given.
    static bool read(const QString &path, const SecretKey &key, const std::function<void(QByteArrayView)> &emit);
};

} // namespace zevrin
