/*
 * Runs AES-256-GCM incrementally by keeping one OpenSSL context alive between calls. A factory
 * checks the nonce, and for decryption the tag, then loads them with the key; both update
 * functions feed the same chunking loop, which advances that context. Pieces must therefore arrive
 * in stream order, and one finishing call that matches the direction ends the run. Failed OpenSSL
 * calls become exceptions, whereas a tag mismatch is an ordinary false result.
 */
#include "core/crypto/gcm_stream_cipher.h"

#include "core/crypto/crypto_service.h"
#include "core/crypto/evp_support.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zevrin {

namespace {

using evp::bytes;
using evp::kMaxChunk;
using evp::throwCipherError;

} // namespace

// Owns the OpenSSL context, so it is freed even when set-up throws halfway. Copying is deleted
// because two owners would free the same pointer twice.
struct GcmStreamCipher::Context
{
    Context() : ctx(EVP_CIPHER_CTX_new())
    {
        if (!ctx)
            throwCipherError("context allocation");
    }
    ~Context() { EVP_CIPHER_CTX_free(ctx); }
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;
    EVP_CIPHER_CTX *ctx;
};

GcmStreamCipher::GcmStreamCipher(std::unique_ptr<Context> context, bool encrypting)
    : m_context(std::move(context)), m_encrypting(encrypting)
{}
// Defaulted here, where Context is complete. A move leaves the source with a null context, so a
// moved-from cipher may only be destroyed or assigned to.
GcmStreamCipher::GcmStreamCipher(GcmStreamCipher &&) noexcept = default;
GcmStreamCipher &GcmStreamCipher::operator=(GcmStreamCipher &&) noexcept = default;
GcmStreamCipher::~GcmStreamCipher() = default;

GcmStreamCipher GcmStreamCipher::encryptor(const SecretKey &key, QByteArrayView nonce)
{
    if (nonce.size() != CryptoService::kNonceSize)
        throw std::invalid_argument("AES-256-GCM nonce must be 12 bytes");
    // Drops stale entries from this thread's error queue: throwCipherError would report one as the
    // cause, and finishDecryption would throw on a plain tag mismatch.
    ERR_clear_error();
    auto context = std::make_unique<Context>();
    if (EVP_EncryptInit_ex(context->ctx, EVP_aes_256_gcm(), nullptr, key.bytes().data(), bytes(nonce)) != 1)
        throwCipherError("encryption set-up");
    return GcmStreamCipher(std::move(context), true);
}

GcmStreamCipher GcmStreamCipher::decryptor(const SecretKey &key, QByteArrayView nonce, QByteArrayView tag)
{
    if (nonce.size() != CryptoService::kNonceSize || tag.size() != CryptoService::kTagSize)
        throw std::invalid_argument("AES-256-GCM nonce must be 12 bytes and tag 16 bytes");
    ERR_clear_error();
    auto context = std::make_unique<Context>();
    if (EVP_DecryptInit_ex(context->ctx, EVP_aes_256_gcm(), nullptr, key.bytes().data(), bytes(nonce)) != 1)
        throwCipherError("decryption set-up");
    QByteArray expected(tag.data(), tag.size());
    if (EVP_CIPHER_CTX_ctrl(context->ctx, EVP_CTRL_GCM_SET_TAG, CryptoService::kTagSize,
                            reinterpret_cast<unsigned char *>(expected.data())) != 1)
        throwCipherError("tag input");
    return GcmStreamCipher(std::move(context), false);
}

void GcmStreamCipher::update(QByteArrayView in, QByteArray &out)
{
    // Earlier content of `out` stays in front of the new piece. `in` must not view `out`, because
    // the resize may move that buffer.
    const qsizetype start = out.size();
    out.resize(start + in.size());
    process(bytes(in), reinterpret_cast<unsigned char *>(out.data()) + start, in.size());
}

void GcmStreamCipher::updateInPlace(char *data, qsizetype size)
{
    // GCM is a stream mode: OpenSSL reads each block before it writes it, so input and output may
    // be the same memory.
    auto *inOut = reinterpret_cast<unsigned char *>(data);
    process(inOut, inOut, size);
}

void GcmStreamCipher::process(const unsigned char *in, unsigned char *out, qsizetype size)
{
    for (qsizetype done = 0; done < size;) {
        // With kMaxChunk at 1 GiB, a piece of 2.5 GiB takes three calls: 1 GiB, 1 GiB and 0.5 GiB.
        // An empty piece makes no call.
        const int chunk = static_cast<int>(std::min(size - done, kMaxChunk));
        int written = 0;
        const int ok = m_encrypting ? EVP_EncryptUpdate(m_context->ctx, out + done, &written, in + done, chunk)
                                    : EVP_DecryptUpdate(m_context->ctx, out + done, &written, in + done, chunk);
        // GCM gives one output byte for each input byte; any other count would put the following
        // chunks at the wrong offset.
        if (ok != 1 || written != chunk)
            throwCipherError(m_encrypting ? "encryption" : "decryption");
        done += chunk;
    }
}

QByteArray GcmStreamCipher::finishEncryption()
{
    unsigned char rest[16];
    int finalLength = 0;
    if (!m_encrypting || EVP_EncryptFinal_ex(m_context->ctx, rest, &finalLength) != 1 || finalLength != 0)
        throwCipherError("encryption");
    QByteArray tag(CryptoService::kTagSize, Qt::Uninitialized);
    // The tag can be read only after the final call above has completed the authentication.
    if (EVP_CIPHER_CTX_ctrl(m_context->ctx, EVP_CTRL_GCM_GET_TAG, CryptoService::kTagSize,
                            reinterpret_cast<unsigned char *>(tag.data())) != 1)
        throwCipherError("tag output");
    return tag;
}

bool GcmStreamCipher::finishDecryption()
{
    if (m_encrypting)
        throw std::logic_error("finishDecryption on an encryptor");
    unsigned char rest[16];
    int finalLength = 0;
    if (EVP_DecryptFinal_ex(m_context->ctx, rest, &finalLength) == 1)
        return true;
    // A failed final step of GCM is the tag check; OpenSSL queues no error for it.
    if (ERR_peek_error() != 0)
        throwCipherError("decryption");
    return false;
}

} // namespace zevrin
