#pragma once

#include "core/backup/attachment_sink.h"
#include "core/crypto/secret_key.h"
#include "core/storage/atomic_file.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zevrin {

class CryptoService;
class GcmStreamCipher;

// Writes the attachments of a backup being restored, encrypted under the data key, to temporary
// files "<id>.tmp.enc" in the attachments folder. Nothing replaces a stored attachment until
// commit(); a restore that fails calls discard(), and a left-over temporary file (after a crash)
// is removed by the next pruning of the folder.
//
// The files are made durable together by flush(), once all are written: a flush per file as it
// is finished has the disk wait on each in turn. A stored attachment that already holds the
// backup's bytes (a vault restored from its own backup) is compared, not written again: it keeps
// its file, and no rename has to free the old one.
class StagedAttachmentWriter : public AttachmentSink
{
public:
    StagedAttachmentWriter(const CryptoService &crypto, QString folder, SecretKey key,
                           FileSystemOps &ops = FileSystemOps::real());
    ~StagedAttachmentWriter() override;
    StagedAttachmentWriter(const StagedAttachmentWriter &) = delete;
    StagedAttachmentWriter &operator=(const StagedAttachmentWriter &) = delete;

    void begin(const QString &id) override;
    void write(QByteArrayView bytes) override;
    void end() override;

    // Flushes every staged file to stable storage. Throws FileError; the files stay staged.
    void flush();
    // Renames every staged file over "<id>.enc" and flushes the folder; flushes the files first
    // when flush() was not called. `afterEach` (may be null) runs after each rename.
    void commit(const std::function<void(const QString &id)> &afterEach = {});
    // Removes the staged files, and the folder when this writer made it and it is empty.
    void discard();
    [[nodiscard]] const QStringList &stagedIds() const { return m_ids; }

    // Stored attachments up to this size are compared with the backup's bytes in memory.
    static constexpr qint64 kComparedBytes = qint64(16) << 20;

private:
    [[nodiscard]] QString stagedPath(const QString &id) const;
    // The plaintext of the stored "<id>.enc" when it can be compared, else none.
    [[nodiscard]] std::optional<QByteArray> storedBytes(const QString &id) const;
    void openStaged();
    void writeStaged(QByteArrayView bytes);
    // The backup's bytes differ from the stored ones: what matched so far is staged after all.
    void stopComparing();

    const CryptoService &m_crypto;
    QString m_folder;
    SecretKey m_key;
    FileSystemOps &m_ops;
    QStringList m_ids;
    QSet<QString> m_known;
    bool m_folderChecked = false;
    bool m_madeFolder = false;
    bool m_flushed = true;
    QString m_current;
    // While the attachment begun last still matches its stored file: that file's plaintext, and
    // how much of it matched.
    std::optional<QByteArray> m_stored;
    qsizetype m_matched = 0;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<GcmStreamCipher> m_cipher;
    QByteArray m_out;
};

} // namespace zevrin
