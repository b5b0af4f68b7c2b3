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

namespace zevrin {

class CryptoService;
class GcmStreamCipher;

// Writes the attachments of a backup being restored, encrypted under the data key, to temporary
// files "<id>.tmp.enc" in the attachments folder. Nothing replaces a stored attachment until
// commit(); a restore that fails calls discard(), and a left-over temporary file (after a crash)
// is removed by the next pruning of the folder.
//
// The files are made durable together by flush(), once all are written: a flush per file as it
// is finished would have the disk wait on each in turn (thousands of journal commits for a large
// backup), while one pass after the last write finds most of the data already on its way.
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

private:
    [[nodiscard]] QString stagedPath(const QString &id) const;

    const CryptoService &m_crypto;
    QString m_folder;
    SecretKey m_key;
    FileSystemOps &m_ops;
    QStringList m_ids;
    QSet<QString> m_known;
    bool m_folderChecked = false;
    bool m_madeFolder = false;
    bool m_flushed = true;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<GcmStreamCipher> m_cipher;
    QByteArray m_out;
};

} // namespace zevrin
