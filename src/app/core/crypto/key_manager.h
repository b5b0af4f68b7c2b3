#pragma once

#include "core/crypto/keyfile.h"
#include "core/crypto/secret_key.h"
#include "core/storage/atomic_file.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace zevrin {

class CryptoService;
class SecureStore;

// Keeps the data key available in its two stored forms and hands it out for a valid credential:
//  - the key file: the data key wrapped under a key derived from the master password;
//  - the secure-store entry "zevrin_dek": the data key itself, present while biometric unlock is
//    enabled (the operating system's user verification is the caller's step).
// A new master password only rewraps the same data key, so the vault is never re-encrypted.
//
// Failures pass to the caller: DecryptionException for a wrong password, FileError when the key
// file cannot be read or written, FormatError when it is damaged, SecureStoreError from the store.
class KeyManager
{
public:
    static constexpr auto kDataKeyEntry = "zevrin_dek";
    // An unlock pattern that earlier versions could store; it is never used to unlock, only
    // looked for and removed.
    static constexpr auto kPatternEntry = "zevrin_pattern";

    KeyManager(CryptoService &crypto, SecureStore &store, QString keyfilePath,
               FileSystemOps &ops = FileSystemOps::real());

    [[nodiscard]] const QString &keyfilePath() const { return m_keyfilePath; }

    [[nodiscard]] QCoro::Task<bool> isInitialized() const;
    // Makes a new data key, wraps it under the master password and writes the key file.
    [[nodiscard]] QCoro::Task<SecretKey> initialize(QString password, QString hint = {});
    // The same for a data key made beforehand: a set-up from a backup writes its attachments
    // under the key first and the key file only once the backup proved authentic.
    [[nodiscard]] QCoro::Task<void> initializeWith(SecretKey dataKey, QString password, QString hint = {});
    [[nodiscard]] QCoro::Task<SecretKey> unlockWithPassword(QString password);
    // Rewraps the data key under a new password with a new salt, keeping the hint. A wrong
    // current password throws DecryptionException and leaves the key file untouched. Once the new
    // key file is in place the change has taken effect and completes, even when the folder flush
    // after it fails (that is logged).
    [[nodiscard]] QCoro::Task<void> changeMasterPassword(QString currentPassword, QString newPassword);
    // The hint, or none when there is no key file or the hint is empty.
    [[nodiscard]] QCoro::Task<std::optional<QString>> readHint();
    [[nodiscard]] QCoro::Task<void> updateHint(QString hint);

    [[nodiscard]] QCoro::Task<bool> isPatternEnabled();
    [[nodiscard]] QCoro::Task<void> disablePattern();

    [[nodiscard]] QCoro::Task<bool> isBiometricEnabled();
    [[nodiscard]] QCoro::Task<void> enableBiometric(SecretKey dataKey);
    // The stored data key, or none when biometric unlock is not enabled. Whether it still opens
    // the vault is found out by the caller's read of the vault.
    [[nodiscard]] QCoro::Task<std::optional<SecretKey>> unlockWithBiometric();
    [[nodiscard]] QCoro::Task<void> disableBiometric();

    // Factory reset of the credentials: both secure-store entries, then the key file.
    [[nodiscard]] QCoro::Task<void> reset();

private:
    [[nodiscard]] Keyfile readKeyfile() const;
    void writeKeyfile(const Keyfile &keyfile) const;
    [[nodiscard]] QCoro::Task<Keyfile> wrap(SecretKey dataKey, QString password, std::optional<QString> hint) const;
    [[nodiscard]] QCoro::Task<SecretKey> unwrap(Keyfile keyfile, QString password) const;

    CryptoService &m_crypto;
    SecureStore &m_store;
    QString m_keyfilePath;
    FileSystemOps &m_ops;
};

} // namespace zevrin
