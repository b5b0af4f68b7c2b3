#pragma once

#include "core/crypto/secret_key.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace zevrin {

// AES-256-GCM over a stream of pieces, for files too large to hold at once. Encryption and
// decryption give exactly the bytes the one-piece envelope functions give; only the tag is handled
// apart, because the envelope stores it before the ciphertext. Decrypted pieces are NOT authentic
// until finishDecryption() returns true: a caller may only stage them where a failed check can
// throw them away.
class GcmStreamCipher
{
public:
    GcmStreamCipher(GcmStreamCipher &&) noexcept;
    GcmStreamCipher &operator=(GcmStreamCipher &&) noexcept;
    ~GcmStreamCipher();

    [[nodiscard]] static GcmStreamCipher encryptor(const SecretKey &key, QByteArrayView nonce);
    [[nodiscard]] static GcmStreamCipher decryptor(const SecretKey &key, QByteArrayView nonce, QByteArrayView tag);

    // Appends the processed piece (as long as `in`) to `out`.
    void update(QByteArrayView in, QByteArray &out);
    // Processes `size` bytes where they lie: no second copy of a piece is made.
    void updateInPlace(char *data, qsizetype size);
    // The 16-byte tag of everything encrypted.
    [[nodiscard]] QByteArray finishEncryption();
    // True when the tag matches everything decrypted.
    [[nodiscard]] bool finishDecryption();

private:
    struct Context;
    void process(const unsigned char *in, unsigned char *out, qsizetype size);
    explicit GcmStreamCipher(std::unique_ptr<Context> context, bool encrypting);
    std::unique_ptr<Context> m_context;
    bool m_encrypting = true;
};

} // namespace zevrin
