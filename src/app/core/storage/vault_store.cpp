#include "core/storage/vault_store.h"

#include "core/crypto/crypto_service.h"
#include "core/storage/app_paths.h"
#include "core/storage/file_error.h"
#include "data/models/vault_buffer_reader.h"

#include <QFile>

namespace zevrin {

namespace {

QString tempFileOf(const QString &vaultFile)
{
    return vaultFile + QStringLiteral(".tmp");
}

void removeIfPresent(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw FileError(QStringLiteral("Cannot delete"), path, file.errorString());
}

} // namespace

VaultStore::VaultStore(const CryptoService &crypto) : m_crypto(crypto), m_ops(FileSystemOps::real()) {}

VaultStore::VaultStore(const CryptoService &crypto, QString vaultFile, FileSystemOps &ops)
    : m_crypto(crypto), m_vaultFile(std::move(vaultFile)), m_ops(ops)
{}

QString VaultStore::vaultFile() const
{
    return m_vaultFile.isEmpty() ? AppPaths::vaultFile() : m_vaultFile;
}

void VaultStore::save(const Vault &vault, const SecretKey &key) const
{
    const QString path = vaultFile();
    QByteArray plaintext = vault.toJsonBytes();
    const QByteArray envelope = m_crypto.encrypt(plaintext, key);
    wipe(plaintext);
    writeFileAtomically(tempFileOf(path), path, envelope, m_ops);
}

Vault VaultStore::load(const SecretKey &key) const
{
    const QString path = vaultFile();
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read"), path, file.errorString());
    QByteArray envelope = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read"), path, file.errorString());
    file.close();
    if (envelope.isEmpty())
        return {};

    QByteArray plaintext = m_crypto.decrypt(envelope, key);
    // The ciphertext is not needed any more: its memory is free for the parser.
    envelope = QByteArray();
    struct Wiper
    {
        QByteArray &bytes;
        ~Wiper() { wipe(bytes); }
    } wiper{plaintext};
    // Decrypted text has room after it for the parser: it is read where it lies, never copied.
    return vaultFromJsonBuffer(plaintext);
}

void VaultStore::deleteVault() const
{
    const QString path = vaultFile();
    removeIfPresent(path);
    removeIfPresent(tempFileOf(path));
}

} // namespace zevrin
