#pragma once

#include "core/crypto/kdf_params.h"
#include "core/crypto/secret_key.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <QCoroTask>

namespace zevrin {

// The single place that encrypts, decrypts, derives keys and draws random bytes.
// Envelope of every encrypted byte string: nonce (12) | GCM tag (16) | ciphertext (n), no header,
// no associated data. Stateless and safe to use from any thread.
class CryptoService
{
public:
    static constexpr int kNonceSize = 12;
    static constexpr int kTagSize = 16;
    static constexpr int kEnvelopeOverhead = kNonceSize + kTagSize;

    [[nodiscard]] static CryptoService &instance();

    [[nodiscard]] QByteArray encrypt(QByteArrayView plaintext, const SecretKey &key) const;
    // Throws DecryptionException "Ciphertext too short" (< 28 bytes) or
    // "Wrong password or corrupted data" (tag mismatch).
    [[nodiscard]] QByteArray decrypt(QByteArrayView envelope, const SecretKey &key) const;
    // The same where the envelope lies: on success it holds the plaintext, in the same memory; on
    // failure it is emptied.
    void decryptInPlace(QByteArray &envelope, const SecretKey &key) const;

    // Argon2id v1.3, 32-byte output, on a background worker; the UTF-8 password is used as is.
    [[nodiscard]] QCoro::Task<SecretKey> deriveKey(KdfParams params, QString password, QByteArray salt) const;
    // The same derivation on the calling thread (command-line tool, benchmarks, workers).
    [[nodiscard]] SecretKey deriveKeyBlocking(const KdfParams &params, const QString &password,
                                              QByteArrayView salt) const;
    // The same from the password's UTF-8 bytes, which the caller owns (and wipes).
    [[nodiscard]] SecretKey deriveKeyFromUtf8(const KdfParams &params, QByteArrayView utf8, QByteArrayView salt) const;

    [[nodiscard]] QByteArray randomBytes(int count) const;
    [[nodiscard]] QByteArray newSalt() const;   // 16 bytes
    [[nodiscard]] SecretKey newDataKey() const; // 32 bytes
};

} // namespace zevrin
