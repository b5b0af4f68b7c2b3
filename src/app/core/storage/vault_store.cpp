#include "core/storage/vault_store.h"

#include "core/crypto/aes_gcm.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/app_paths.h"
#include "core/storage/file_error.h"
#include "core/storage/vault_file_writer.h"
#include "data/models/vault_buffer_reader.h"

#include <QFile>

#include <limits>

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
    const QString temp = tempFileOf(path);
    const QByteArray nonce = m_crypto.randomBytes(CryptoService::kNonceSize);
    // Made, encrypted and written piece by piece: the same bytes as encrypting the whole document,
    // without holding it (and its encryption) in memory at once.
    writeFileAtomically(
        temp, path, [&](FileSink &sink) { VaultFileWriter::write(sink, temp, vault, key, nonce); }, m_ops);
}

Vault VaultStore::load(const SecretKey &key) const
{
    return open(readFile(), key);
}

QByteArray VaultStore::readFile() const
{
    const QString path = vaultFile();
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read"), path, file.errorString());
    // Read into an array with zeroed room after the file's bytes: it is decrypted where it lies,
    // and the decrypted document keeps that room for the JSON reader, which reads it without a
    // copy. Reading, decrypting and parsing share this one buffer of the file's size.
    const qint64 size = file.size();
    if (size <= 0)
        return {};
    if (size > std::numeric_limits<qsizetype>::max() - kPlaintextSpare)
        throw FileError(QStringLiteral("Cannot read"), path, QStringLiteral("the file is too large"));
    QByteArray bytes = arrayWithSpare(qsizetype(size));
    if (file.read(bytes.data(), size) != size)
        throw FileError(QStringLiteral("Cannot read"), path,
                        file.error() != QFileDevice::NoError ? file.errorString()
                                                             : QStringLiteral("the file changed while it was read"));
    return bytes;
}

Vault VaultStore::open(QByteArray file, const SecretKey &key) const
{
    struct Wiper
    {
        QByteArray &bytes;
        ~Wiper() { wipe(bytes); }
    } wiper{file};
    if (file.isEmpty())
        return {};
    m_crypto.decryptInPlace(file, key);
    return vaultFromJsonBuffer(file);
}

void VaultStore::deleteVault() const
{
    const QString path = vaultFile();
    removeIfPresent(path);
    removeIfPresent(tempFileOf(path));
}

} // namespace zevrin
