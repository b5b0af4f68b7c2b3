#include "core/crypto/aes_gcm.h"

#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/crypto/evp_support.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <QString>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace zevrin {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

using evp::bytes;
using evp::kMaxChunk;
using evp::throwCipherError;

CipherContext newContext()
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throwCipherError("context allocation");
    return context;
}

// Runs `update` over the input in int-sized pieces; GCM is a stream mode, so every piece comes out
// at once and exactly as long as it went in.
template <typename Update>
void processChunks(EVP_CIPHER_CTX *context, Update update, const unsigned char *in, unsigned char *out, qsizetype size,
                   const char *step)
{
    for (qsizetype done = 0; done < size;) {
        const int chunk = static_cast<int>(std::min(size - done, kMaxChunk));
        int written = 0;
        if (update(context, out + done, &written, in + done, chunk) != 1 || written != chunk)
            throwCipherError(step);
        done += chunk;
    }
}

} // namespace

QByteArray encryptWithNonce(QByteArrayView plaintext, const SecretKey &key, QByteArrayView nonce)
{
    if (nonce.size() != CryptoService::kNonceSize)
        throw std::invalid_argument("AES-256-GCM nonce must be 12 bytes");

    ERR_clear_error();
    const CipherContext context = newContext();
    // GCM's default IV length is 12 bytes, which is what the envelope carries.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.bytes().data(), bytes(nonce)) != 1)
        throwCipherError("encryption set-up");

    QByteArray envelope(CryptoService::kEnvelopeOverhead + plaintext.size(), Qt::Uninitialized);
    std::copy_n(nonce.data(), CryptoService::kNonceSize, envelope.data());
    unsigned char *const tag = bytes(envelope) + CryptoService::kNonceSize;
    unsigned char *const ciphertext = tag + CryptoService::kTagSize;

    processChunks(context.get(), EVP_EncryptUpdate, bytes(plaintext), ciphertext, plaintext.size(), "encryption");
    int finalLength = 0;
    if (EVP_EncryptFinal_ex(context.get(), ciphertext + plaintext.size(), &finalLength) != 1 || finalLength != 0)
        throwCipherError("encryption");
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, CryptoService::kTagSize, tag) != 1)
        throwCipherError("tag output");
    return envelope;
}

namespace {

// Opens the envelope's ciphertext into `out`, which may be the ciphertext itself. On failure `out`
// is cleared: the bytes were never authenticated, nobody may see them, and they may well be the
// real plaintext under a damaged tag.
void openEnvelope(QByteArrayView envelope, const SecretKey &key, unsigned char *out)
{
    if (envelope.size() < CryptoService::kEnvelopeOverhead)
        throw DecryptionException(QStringLiteral("Ciphertext too short"));

    const unsigned char *const nonce = bytes(envelope);
    const unsigned char *const tag = nonce + CryptoService::kNonceSize;
    const unsigned char *const ciphertext = tag + CryptoService::kTagSize;
    const qsizetype size = envelope.size() - CryptoService::kEnvelopeOverhead;

    ERR_clear_error();
    const CipherContext context = newContext();
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.bytes().data(), nonce) != 1)
        throwCipherError("decryption set-up");
    // OpenSSL only reads the expected tag, despite the non-const parameter.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, CryptoService::kTagSize,
                            const_cast<unsigned char *>(tag)) != 1)
        throwCipherError("tag input");

    try {
        processChunks(context.get(), EVP_DecryptUpdate, ciphertext, out, size, "decryption");
    } catch (...) {
        OPENSSL_cleanse(out, static_cast<size_t>(size));
        throw;
    }
    int finalLength = 0;
    if (EVP_DecryptFinal_ex(context.get(), out + size, &finalLength) != 1) {
        OPENSSL_cleanse(out, static_cast<size_t>(size));
        // A failed final step of GCM is the tag check; OpenSSL queues no error for it, so a queued
        // error means something else went wrong.
        if (ERR_peek_error() != 0)
            throwCipherError("decryption");
        throw DecryptionException(QStringLiteral("Wrong password or corrupted data"));
    }
}

} // namespace

QByteArray arrayWithSpare(qsizetype size)
{
    // Allocated with the spare room and shortened: a shorter size keeps the capacity.
    QByteArray array(size + kPlaintextSpare, Qt::Uninitialized);
    std::fill_n(array.data() + size, kPlaintextSpare, '\0');
    array.truncate(size);
    return array;
}

QByteArray decryptEnvelope(QByteArrayView envelope, const SecretKey &key)
{
    const qsizetype size = std::max<qsizetype>(0, envelope.size() - CryptoService::kEnvelopeOverhead);
    QByteArray plaintext = arrayWithSpare(size);
    openEnvelope(envelope, key, bytes(plaintext));
    return plaintext;
}

void decryptEnvelopeInPlace(QByteArray &envelope, const SecretKey &key)
{
    // Too short an envelope is refused before anything is written.
    unsigned char *const ciphertext = envelope.size() < CryptoService::kEnvelopeOverhead
                                          ? nullptr
                                          : bytes(envelope) + CryptoService::kEnvelopeOverhead;
    try {
        // GCM decrypts each block in place; the nonce and tag in front are only read.
        openEnvelope(envelope, key, ciphertext);
    } catch (...) {
        envelope.clear();
        throw;
    }
    // Dropping the front moves the start of the array, not its bytes: the plaintext stays where it
    // was decrypted, with the room after it.
    envelope.remove(0, CryptoService::kEnvelopeOverhead);
}

} // namespace zevrin
