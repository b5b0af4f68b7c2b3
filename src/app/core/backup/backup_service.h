#pragma once

#include "core/backup/attachment_sink.h"
#include "core/backup/backup_header.h"
#include "core/crypto/secret_key.h"
#include "data/models/timestamp.h"
#include "data/models/vault.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <utility>

namespace zevrin {

class CryptoService;

// The plaintext of the attachments of a backup, id to bytes, in the order they stand in the file.
using AttachmentList = QList<std::pair<QString, QByteArray>>;

// The outcome of reading a backup held in memory.
struct RestoreResult
{
    Vault vault;
    AttachmentList attachments;
};

// Writes and reads the backup file: one compact JSON object
//   {"app":"zevrin","format":"zevrin-backup","version":2,"createdAt":…,"kdf":{…},"salt":…,"payload":…}
// whose payload is the Base64 of an AES-256-GCM envelope (nonce | tag | ciphertext) under a key that
// Argon2id derives from the backup password. The encrypted text is {"vault":…,"attachments":{id:Base64}}.
// Files are written and read as streams, so the attachments never have to fit in memory; reading
// checks the whole file and its tag before it hands anything out as authentic.
class BackupService
{
public:
    // Gives an attachment's plaintext in pieces through `emit`; false when it has no stored file.
    using AttachmentReader = std::function<bool(const QString &id, const std::function<void(QByteArrayView)> &emit)>;

    explicit BackupService(const CryptoService &crypto);

    // Writes a complete backup to `device` (open for writing and seekable) with the key derived
    // from the password and `salt`. The attachments come from `reader`, in the order of `ids`.
    // A vault document over kMaxDocumentBytes throws BackupTooLargeError before anything is written.
    void write(QIODevice &device, const Vault &vault, const QStringList &ids, const AttachmentReader &reader,
               const SecretKey &key, const QByteArray &salt, const Timestamp &createdAt) const;
    // Derives the key (on the calling thread) and writes the backup to `path` through a temporary
    // file in the same folder and a rename, so `path` never holds half a backup.
    void exportToFile(const QString &path, const Vault &vault, const QString &passphrase, const QStringList &ids,
                      const AttachmentReader &reader, const Timestamp &createdAt) const;
    // The same with a derived key; `check` (may be empty) runs on the complete, flushed temporary
    // file before the rename, and what it throws leaves `path` as it was.
    void exportToFile(const QString &path, const Vault &vault, const QStringList &ids, const AttachmentReader &reader,
                      const SecretKey &key, const QByteArray &salt, const Timestamp &createdAt,
                      const std::function<void(const QString &tempPath)> &check) const;
    // The whole backup as bytes (for small vaults and tests).
    [[nodiscard]] QCoro::Task<QByteArray> exportBytes(Vault vault, QString passphrase,
                                                      AttachmentList attachments) const;

    // First look at a file: strict UTF-8 JSON object, "format", "kdf", "salt" and a well-formed
    // Base64 "payload". Throws InvalidBackupException (unreadable or foreign file) or FormatError.
    // When "format", "kdf" and "salt" come before "payload", as in every file write() makes, it
    // stops at the payload and readPayload() checks the payload and the rest of the file.
    [[nodiscard]] BackupHeader readHeader(QIODevice &device) const;
    // Decrypts the payload with `key`, hands the attachments to `sink` (may be null) and gives the
    // vault. Throws DecryptionException when the tag does not verify (wrong password or damaged
    // payload), FormatError for malformed content, InvalidBackupException when the file around
    // the payload is not whole. A caller applies what the sink received only when this returns.
    [[nodiscard]] Vault readPayload(QIODevice &device, const BackupHeader &header, const SecretKey &key,
                                    AttachmentSink *sink) const;
    // The whole reading of a backup held in memory.
    [[nodiscard]] QCoro::Task<RestoreResult> restore(QByteArray bytes, QString password) const;

    // "zevrin-backup-YYYYMMDD-hhmm.zevrin" for the given local time.
    [[nodiscard]] static QString suggestedFileName(const QDateTime &now);
    // The attachment ids of every memo, then of every archive entry, in vault order, each once.
    [[nodiscard]] static QStringList gatheringOrder(const Vault &vault);

    // The largest vault document (and other plain content) a backup may carry: the reader's limit,
    // which writing refuses to pass (BackupTooLargeError).
    static constexpr qsizetype kMaxDocumentBytes = qsizetype(128) << 20;

private:
    const CryptoService &m_crypto;
};

} // namespace zevrin
