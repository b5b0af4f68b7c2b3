#include "core/crypto/key_manager.h"

#include "base/log_categories.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/atomic_file.h"
#include "core/storage/file_error.h"
#include "core/util/strict_base64.h"
#include "data/models/format_error.h"
#include "ports/secure_store.h"

#include <QFile>
#include <QScopeGuard>

#include <openssl/crypto.h>

namespace zevrin {

namespace {

QString entry(const char *key)
{
    return QString::fromLatin1(key);
}

// Overwrites a text that held key material. data() detaches first if the buffer is still shared,
// in which case the other holder's copy is its own to wipe.
void wipeText(QString &text)
{
    if (!text.isEmpty())
        OPENSSL_cleanse(text.data(), static_cast<size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

} // namespace

KeyManager::KeyManager(CryptoService &crypto, SecureStore &store, QString keyfilePath, FileSystemOps &ops)
    : m_crypto(crypto), m_store(store), m_keyfilePath(std::move(keyfilePath)), m_ops(ops)
{}

QCoro::Task<bool> KeyManager::isInitialized() const
{
    co_return QFile::exists(m_keyfilePath);
}

QCoro::Task<SecretKey> KeyManager::initialize(QString password, QString hint)
{
    const SecretKey dataKey = m_crypto.newDataKey();
    // Named first: GCC 12 destroys a temporary built inside a co_await expression twice.
    auto writing = initializeWith(dataKey, std::move(password), std::move(hint));
    co_await std::move(writing);
    co_return dataKey;
}

QCoro::Task<void> KeyManager::initializeWith(SecretKey dataKey, QString password, QString hint)
{
    writeKeyfile(co_await wrap(std::move(dataKey), std::move(password), std::move(hint)));
}

QCoro::Task<SecretKey> KeyManager::unlockWithPassword(QString password)
{
    co_return co_await unwrap(readKeyfile(), std::move(password));
}

QCoro::Task<void> KeyManager::changeMasterPassword(QString currentPassword, QString newPassword)
{
    const SecretKey dataKey = co_await unlockWithPassword(std::move(currentPassword));
    // Read again: the hint may have changed while the derivation ran.
    std::optional<QString> hint = readKeyfile().hint;
    writeKeyfile(co_await wrap(dataKey, std::move(newPassword), std::move(hint)));
}

QCoro::Task<std::optional<QString>> KeyManager::readHint()
{
    if (!QFile::exists(m_keyfilePath))
        co_return std::nullopt;
    std::optional<QString> hint = readKeyfile().hint;
    if (hint && hint->isEmpty())
        hint.reset();
    co_return hint;
}

QCoro::Task<void> KeyManager::updateHint(QString hint)
{
    Keyfile keyfile = readKeyfile();
    keyfile.hint = std::move(hint);
    writeKeyfile(keyfile);
    co_return;
}

QCoro::Task<bool> KeyManager::isPatternEnabled()
{
    co_return co_await m_store.contains(entry(kPatternEntry));
}

QCoro::Task<void> KeyManager::disablePattern()
{
    co_await m_store.remove(entry(kPatternEntry));
}

QCoro::Task<bool> KeyManager::isBiometricEnabled()
{
    co_return co_await m_store.contains(entry(kDataKeyEntry));
}

QCoro::Task<void> KeyManager::enableBiometric(SecretKey dataKey)
{
    QByteArray bytes = dataKey.keyBytes();
    QByteArray base64 = bytes.toBase64();
    wipe(bytes);
    QString text = QString::fromLatin1(base64);
    wipe(base64);
    const auto wipeAfter = qScopeGuard([&text] { wipeText(text); });
    co_await m_store.write(entry(kDataKeyEntry), text);
}

QCoro::Task<std::optional<SecretKey>> KeyManager::unlockWithBiometric()
{
    std::optional<QString> stored = co_await m_store.read(entry(kDataKeyEntry));
    if (!stored)
        co_return std::nullopt;
    QByteArray base64 = stored->toLatin1();
    wipeText(*stored);
    std::optional<QByteArray> decoded = decodeStrictBase64(base64);
    wipe(base64);
    const auto wipeAfter = qScopeGuard([&decoded] {
        if (decoded)
            wipe(*decoded);
    });
    if (!decoded || decoded->size() != SecretKey::kSize)
        throw FormatError("The data key kept for biometric unlock is damaged");
    co_return SecretKey::fromBytes(*decoded);
}

QCoro::Task<void> KeyManager::disableBiometric()
{
    co_await m_store.remove(entry(kDataKeyEntry));
}

QCoro::Task<void> KeyManager::reset()
{
    co_await m_store.remove(entry(kDataKeyEntry));
    co_await m_store.remove(entry(kPatternEntry));
    QFile file(m_keyfilePath);
    if (file.exists() && !file.remove())
        throw FileError(QStringLiteral("Cannot delete"), m_keyfilePath, file.errorString());
}

Keyfile KeyManager::readKeyfile() const
{
    QFile file(m_keyfilePath);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read"), m_keyfilePath, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read"), m_keyfilePath, file.errorString());
    return Keyfile::parse(bytes);
}

// The key file is the only copy of the wrapped data key: if it were lost or torn, every vault
// and backup made with that key would be lost with it. So it is replaced atomically, never
// rewritten in place.
void KeyManager::writeKeyfile(const Keyfile &keyfile) const
{
    try {
        writeFileAtomically(m_keyfilePath + QStringLiteral(".tmp"), m_keyfilePath, keyfile.serialize(), m_ops);
    } catch (const UnconfirmedWriteError &error) {
        // The new key file is the one in force: reporting a failure now would tell the user that
        // the old password still works. What is true is that durability could not be confirmed.
        qCWarning(lcStorage, "The key file was replaced, but its folder could not be flushed: %s", error.what());
    }
}

QCoro::Task<Keyfile> KeyManager::wrap(SecretKey dataKey, QString password, std::optional<QString> hint) const
{
    Keyfile keyfile;
    keyfile.kdf = KdfParams{};
    keyfile.salt = m_crypto.newSalt();
    const SecretKey wrappingKey = co_await m_crypto.deriveKey(keyfile.kdf, std::move(password), keyfile.salt);
    keyfile.wrappedKey = m_crypto.encrypt(QByteArrayView(dataKey.bytes().data(), SecretKey::kSize), wrappingKey);
    keyfile.hint = std::move(hint);
    co_return keyfile;
}

QCoro::Task<SecretKey> KeyManager::unwrap(Keyfile keyfile, QString password) const
{
    const SecretKey wrappingKey = co_await m_crypto.deriveKey(keyfile.kdf, std::move(password), keyfile.salt);
    QByteArray bytes = m_crypto.decrypt(keyfile.wrappedKey, wrappingKey);
    const auto wipeAfter = qScopeGuard([&bytes] { wipe(bytes); });
    // The tag matched, so this is what was wrapped; a length other than a key's means the file
    // was written by something else, not that the password is wrong.
    if (bytes.size() != SecretKey::kSize)
        throw FormatError("Key file: the wrapped data key has the wrong length");
    co_return SecretKey::fromBytes(bytes);
}

} // namespace zevrin
