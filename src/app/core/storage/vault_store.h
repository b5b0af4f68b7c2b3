#pragma once

#include "core/crypto/secret_key.h"
#include "core/storage/atomic_file.h"
#include "data/models/vault.h"

#include <QString>

namespace zevrin {

class CryptoService;

// The vault file: the whole vault document as UTF-8 JSON in one envelope under the data key,
// replaced atomically on every save. It keeps no lock; the vault controller serialises saves.
class VaultStore
{
public:
    // Works on AppPaths::vaultFile(), looked up on every call.
    explicit VaultStore(const CryptoService &crypto);
    // Works on the given file.
    VaultStore(const CryptoService &crypto, QString vaultFile, FileSystemOps &ops = FileSystemOps::real());

    // Throws FileError; the previous file stays intact unless the new one is complete.
    void save(const Vault &vault, const SecretKey &key) const;
    // An empty vault when there is no file or it is empty. DecryptionException, FormatError
    // and FileError pass to the caller unchanged; the file is never touched.
    [[nodiscard]] Vault load(const SecretKey &key) const;
    // load() in two steps, so the file can be read before the key is there: readFile() needs no
    // key and returns the file's bytes (empty when there is none) with room after them, open()
    // decrypts and parses them where they lie and wipes them whatever happens.
    [[nodiscard]] QByteArray readFile() const;
    [[nodiscard]] Vault open(QByteArray file, const SecretKey &key) const;
    // Deletes the vault file and a left-over temporary file.
    void deleteVault() const;

    [[nodiscard]] QString vaultFile() const;

private:
    const CryptoService &m_crypto;
    QString m_vaultFile; // empty: the data folder's vault file
    FileSystemOps &m_ops;
};

} // namespace zevrin
