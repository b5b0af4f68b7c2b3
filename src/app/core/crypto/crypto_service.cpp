#include "core/crypto/crypto_service.h"

#include "base/async.h"
#include "base/error.h"
#include "core/crypto/aes_gcm.h"
#include "core/crypto/argon2id.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>

#include <QScopeGuard>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace zevrin {

namespace {

// At exit OpenSSL frees the state of every thread that used it. Qt's worker threads may still be on
// their way out then (the pool waits for their work to end, not for the system thread to be gone),
// and the thread's own clean-up then frees the same memory a second time. The process is ending
// anyway, so OpenSSL is told, before anything else uses it, to leave its clean-up at exit out; keys
// are cleared where they are freed, never by that clean-up.
[[maybe_unused]] const bool g_openSslInitialised = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

} // namespace

CryptoService &CryptoService::instance()
{
    static CryptoService service;
    return service;
}

QByteArray CryptoService::encrypt(QByteArrayView plaintext, const SecretKey &key) const
{
    return encryptWithNonce(plaintext, key, randomBytes(kNonceSize));
}

QByteArray CryptoService::decrypt(QByteArrayView envelope, const SecretKey &key) const
{
    return decryptEnvelope(envelope, key);
}

void CryptoService::decryptInPlace(QByteArray &envelope, const SecretKey &key) const
{
    decryptEnvelopeInPlace(envelope, key);
}

SecretKey CryptoService::deriveKeyBlocking(const KdfParams &params, const QString &password, QByteArrayView salt) const
{
    QByteArray utf8 = password.toUtf8();
    const auto wipeAfter = qScopeGuard([&utf8] { wipe(utf8); });
    return deriveKeyFromUtf8(params, utf8, salt);
}

SecretKey CryptoService::deriveKeyFromUtf8(const KdfParams &params, QByteArrayView utf8, QByteArrayView salt) const
{
    SecretKey::Bytes derived{};
    const auto wipeAfter = qScopeGuard([&derived] { OPENSSL_cleanse(derived.data(), derived.size()); });
    argon2idRaw(derived, utf8, salt, {}, {}, params);
    return SecretKey::fromBytes(
        QByteArrayView(reinterpret_cast<const char *>(derived.data()), qsizetype(derived.size())));
}

QCoro::Task<SecretKey> CryptoService::deriveKey(KdfParams params, QString password, QByteArray salt) const
{
    // Bad parameters are refused here, on the caller's side, so the caller sees the same error the
    // blocking call gives rather than one wrapped by the worker pool.
    if (const auto problem = argon2idCostProblem(params))
        throw std::invalid_argument(*problem);

    // The password goes to the worker as UTF-8 bytes that the worker wipes as soon as the
    // derivation has used them; this frame keeps no copy of its own while it waits.
    auto utf8 = std::make_shared<QByteArray>(password.toUtf8());
    if (password.isDetached() && !password.isEmpty())
        OPENSSL_cleanse(password.data(), static_cast<size_t>(password.size()) * sizeof(QChar));
    password = QString();

    // Named first: GCC 12 destroys a lambda's captures twice when the lambda is a temporary inside
    // the co_await expression itself.
    auto deriving = runOnWorker([this, params, utf8, salt] {
        const auto wipeAfter = qScopeGuard([&utf8] { wipe(*utf8); });
        return deriveKeyFromUtf8(params, *utf8, salt);
    });
    co_return co_await std::move(deriving);
}

QByteArray CryptoService::randomBytes(int count) const
{
    if (count < 0)
        throw std::invalid_argument("Random byte count must not be negative");
    QByteArray out(count, Qt::Uninitialized);
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), count) != 1) {
        const unsigned long code = ERR_get_error();
        ERR_clear_error();
        throw Error(
            QString::fromStdString("The secure random generator failed (OpenSSL error " + std::to_string(code) + ")"));
    }
    return out;
}

QByteArray CryptoService::newSalt() const
{
    return randomBytes(16);
}

SecretKey CryptoService::newDataKey() const
{
    QByteArray bytes = randomBytes(SecretKey::kSize);
    const SecretKey key = SecretKey::fromBytes(bytes);
    wipe(bytes);
    return key;
}

} // namespace zevrin
