#pragma once

#include "core/crypto/secret_key.h"
#include "core/storage/atomic_file.h"

#include <QByteArrayView>
#include <QString>

namespace zevrin {

struct Vault;

// Writes the envelope of the vault file as the document is made, instead of holding the whole
// JSON and its encryption in memory: the JSON is written in pieces on a second thread while this
// thread encrypts each finished piece where it lies and appends it to the file, behind room for
// the GCM tag, which goes in last. The file's bytes are those of encrypting the whole document in
// one go (nonce | tag | ciphertext); only memory and waiting differ: a few pieces instead of two
// copies of the document, and the disk at work while the rest is still being made.
class VaultFileWriter
{
public:
    static constexpr qsizetype kPieceSize = qsizetype(256) << 10;
    // Pieces in flight: one being written, one being encrypted and appended, two waiting.
    static constexpr int kPieces = 4;

    VaultFileWriter() = delete;

    // Writes the envelope of `vault` under `key` with `nonce` (12 bytes) into `sink`. A failing
    // sink throws FileError "Cannot write" naming `path`; nothing of the document stays in memory.
    static void write(FileSink &sink, const QString &path, const Vault &vault, const SecretKey &key,
                      QByteArrayView nonce, qsizetype pieceSize = kPieceSize);
};

} // namespace zevrin
