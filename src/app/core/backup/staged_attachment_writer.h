#pragma once

#include "core/backup/attachment_sink.h"
#include "core/crypto/secret_key.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zevrin {

class CryptoService;
class GcmStreamCipher;

// Writes the attachments of a backup being restored, encrypted under the data key, to temporary
// files "<id>.tmp.enc" in the attachments folder. Nothing replaces a stored attachment until
// commit(); a restore that fails calls discard(), and a left-over temporary file (after a crash)
// is removed by the next pruning of the folder.
class StagedAttachmentWriter : public AttachmentSink
{
public:
    StagedAttachmentWriter(const CryptoService &crypto, QString folder, SecretKey key);
    ~StagedAttachmentWriter() override;

    void begin(const QString &id) override;
    void write(QByteArrayView bytes) override;
    void end() override;

    // Renames every staged file over "<id>.enc" and flushes the folder. `afterEach` (may be null)
    // runs after each rename.
    void commit(const std::function<void(const QString &id)> &afterEach = {});
    // Removes the staged files.
    void discard();
    [[nodiscard]] const QStringList &stagedIds() const { return m_ids; }

private:
    [[nodiscard]] QString stagedPath(const QString &id) const;

    const CryptoService &m_crypto;
    QString m_folder;
    SecretKey m_key;
    QStringList m_ids;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<GcmStreamCipher> m_cipher;
    QByteArray m_out;
};

} // namespace zevrin
