#include "core/crypto/crypto_service.h"

#include "core/crypto/aes_gcm.h"
#include "core/crypto/argon2id.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>

#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace zevrin {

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

SecretKey CryptoService::deriveKeyBlocking(const KdfParams &params, const QString &password, QByteArrayView salt) const
{
    QByteArray utf8 = password.toUtf8();
    SecretKey::Bytes derived{};
    try {
        argon2idRaw(derived, utf8, salt, {}, {}, params);
    } catch (...) {
        wipe(utf8);
        throw;
    }
    wipe(utf8);
    const SecretKey key =
        SecretKey::fromBytes(QByteArrayView(reinterpret_cast<const char *>(derived.data()), qsizetype(derived.size())));
    OPENSSL_cleanse(derived.data(), derived.size());
    return key;
}

QCoro::Task<SecretKey> CryptoService::deriveKey(KdfParams params, QString password, QByteArray salt) const
{
    // Bad parameters are refused here, on the caller's side, so the caller sees the same error the
    // blocking call gives rather than one wrapped by the worker pool.
    if (const auto problem = argon2idCostProblem(params))
        throw std::invalid_argument(*problem);

    struct Outcome
    {
        std::optional<SecretKey> key;
        std::exception_ptr error;
    };
    // The future is named on purpose: GCC 12 destroys a lambda's captures twice when the lambda is a
    // temporary inside the co_await expression itself.
    QFuture<Outcome> worker = QtConcurrent::run([this, params, password, salt]() {
        Outcome result;
        try {
            result.key = deriveKeyBlocking(params, password, salt);
        } catch (...) {
            result.error = std::current_exception();
        }
        return result;
    });
    Outcome outcome = co_await worker;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return *outcome.key;
}

QByteArray CryptoService::randomBytes(int count) const
{
    if (count < 0)
        throw std::invalid_argument("Random byte count must not be negative");
    QByteArray out(count, Qt::Uninitialized);
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), count) != 1) {
        const unsigned long code = ERR_get_error();
        ERR_clear_error();
        throw std::runtime_error("The secure random generator failed (OpenSSL error " + std::to_string(code) + ")");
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
