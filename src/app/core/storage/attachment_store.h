#pragma once

#include "core/crypto/secret_key.h"
#include "core/storage/atomic_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace zevrin {

class CryptoService;

// The encrypted bytes of every attachment, one file "<id>.enc" per attachment in the
// attachments folder, each an envelope under the data key. Nothing but the bytes is stored here.
class AttachmentStore
{
public:
    // Works in AppPaths::attachmentsDir().
    explicit AttachmentStore(const CryptoService &crypto);
    // Works in `folder`, created on the first write.
    AttachmentStore(const CryptoService &crypto, QString folder, FileSystemOps &ops = FileSystemOps::real());

    // Stores the bytes under a new random id and returns the id.
    [[nodiscard]] QString save(QByteArrayView bytes, const SecretKey &key) const;
    // Stores the bytes under the given id, replacing a file of that id.
    void writeEncrypted(const QString &id, QByteArrayView bytes, const SecretKey &key) const;
    // The decrypted bytes, or nothing when the id has no file. Throws DecryptionException for a
    // file that does not decrypt under the key.
    [[nodiscard]] std::optional<QByteArray> load(const QString &id, const SecretKey &key) const;
    // Deletes the file of the id if there is one.
    void remove(const QString &id) const;
    // Deletes the whole attachments folder.
    void deleteAll() const;
    // Deletes every attachment file (and left-over temporary file) whose id is not in `keep`.
    void pruneExcept(const QSet<QString> &keep) const;

    // The file of an id. Every operation taking an id throws FileError for an id that is not one
    // plain file name (AppPaths::isSafeAttachmentId) rather than touch a path outside the folder.
    [[nodiscard]] QString fileFor(const QString &id) const;
    // The folder of the files (it may not exist yet).
    [[nodiscard]] QString directory() const { return existingFolder(); }

private:
    [[nodiscard]] QString folder() const;
    [[nodiscard]] QString existingFolder() const;

    const CryptoService &m_crypto;
    QString m_folder; // empty: the data folder's attachments folder
    FileSystemOps &m_ops;
};

} // namespace zevrin
