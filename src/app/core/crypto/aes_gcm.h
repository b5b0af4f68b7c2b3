#pragma once

#include "core/crypto/secret_key.h"

#include <QByteArray>
#include <QByteArrayView>

namespace zevrin {

// AES-256-GCM with a caller-chosen 12-byte nonce, giving nonce | tag | ciphertext. CryptoService
// draws a fresh random nonce for every call; a fixed nonce is only for checking known answers.
// Throws std::invalid_argument for a nonce that is not 12 bytes, Error on a cipher error.
[[nodiscard]] QByteArray encryptWithNonce(QByteArrayView plaintext, const SecretKey &key, QByteArrayView nonce);

// Opens nonce | tag | ciphertext. Throws DecryptionException "Ciphertext too short" before the key
// is used, "Wrong password or corrupted data" when the tag does not verify, and Error
// for any other cipher error. The plaintext has kPlaintextSpare zero bytes of capacity after it.
[[nodiscard]] QByteArray decryptEnvelope(QByteArrayView envelope, const SecretKey &key);

// The same where the envelope lies: on success `envelope` holds the plaintext in the same memory
// and keeps the room it had after its end; on failure it is emptied (what was decrypted is cleared
// first) and the same exceptions are thrown.
void decryptEnvelopeInPlace(QByteArray &envelope, const SecretKey &key);

// Zero bytes of capacity left after a decrypted plaintext: the JSON reader reads ahead in blocks
// past the end of its input, and with this room it reads a decrypted document where it lies
// instead of copying it first (vaultFromJsonBuffer).
inline constexpr qsizetype kPlaintextSpare = 64;

// An array of `size` bytes (not yet written) with kPlaintextSpare zero bytes of capacity after them.
[[nodiscard]] QByteArray arrayWithSpare(qsizetype size);

} // namespace zevrin
