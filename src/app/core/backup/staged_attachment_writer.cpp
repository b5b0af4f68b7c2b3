#include "core/backup/staged_attachment_writer.h"

#include "base/log_categories.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/gcm_stream_cipher.h"
#include "core/storage/app_paths.h"
#include "core/storage/file_error.h"
#include "core/storage/file_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zevrin {

StagedAttachmentWriter::StagedAttachmentWriter(const CryptoService &crypto, QString folder, SecretKey key,
                                               FileSystemOps &ops)
    : m_crypto(crypto), m_folder(std::move(folder)), m_key(std::move(key)), m_ops(ops)
{}

StagedAttachmentWriter::~StagedAttachmentWriter() = default;

QString StagedAttachmentWriter::stagedPath(const QString &id) const
{
    return m_folder + QLatin1Char('/') + id + QStringLiteral(".tmp.enc");
}

void StagedAttachmentWriter::begin(const QString &id)
{
    AppPaths::checkAttachmentId(id);
    if (!m_folderChecked) {
        if (!QFileInfo(m_folder).isDir()) {
            fileTree::makePrivatePath(m_folder);
            m_madeFolder = true;
        }
        m_folderChecked = true;
    }
    const QString path = stagedPath(id);
    // Made afresh, for the user alone like every file of the data folder: a file left by an
    // interrupted restore would keep whatever mode it had.
    if (!QFile::remove(path) && QFileInfo::exists(path))
        throw FileError(QStringLiteral("Cannot delete"), path, QStringLiteral("a staged file is in the way"));
    if (!m_known.contains(id)) {
        m_known.insert(id);
        m_ids.append(id);
    }
    m_flushed = false;
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw FileError(QStringLiteral("Cannot create"), path, m_file->errorString());
    const QByteArray nonce = m_crypto.randomBytes(CryptoService::kNonceSize);
    m_cipher = std::make_unique<GcmStreamCipher>(GcmStreamCipher::encryptor(m_key, nonce));
    // The tag is known at the end; its place is filled then.
    QByteArray head = nonce;
    head.append(QByteArray(CryptoService::kTagSize, '\0'));
    if (m_file->write(head) != head.size())
        throw FileError(QStringLiteral("Cannot write"), path, m_file->errorString());
}

void StagedAttachmentWriter::write(QByteArrayView bytes)
{
    m_out.clear();
    m_cipher->update(bytes, m_out);
    if (m_file->write(m_out) != m_out.size())
        throw FileError(QStringLiteral("Cannot write"), m_file->fileName(), m_file->errorString());
}

void StagedAttachmentWriter::end()
{
    const QByteArray tag = m_cipher->finishEncryption();
    if (!m_file->seek(CryptoService::kNonceSize) || m_file->write(tag) != tag.size() || !m_file->flush())
        throw FileError(QStringLiteral("Cannot write"), m_file->fileName(), m_file->errorString());
    m_file->close();
    m_file.reset();
    m_cipher.reset();
}

void StagedAttachmentWriter::flush()
{
    QStringList paths;
    paths.reserve(m_ids.size());
    for (const QString &id : std::as_const(m_ids))
        paths.append(stagedPath(id));
    if (const QString reason = m_ops.syncFiles(m_folder, paths); !reason.isEmpty())
        throw FileError(QStringLiteral("Cannot flush"), m_folder, reason);
    m_flushed = true;
}

void StagedAttachmentWriter::commit(const std::function<void(const QString &id)> &afterEach)
{
    // A backup without attachments never made the folder.
    if (m_ids.isEmpty())
        return;
    // No name may point at a file whose bytes could still be lost.
    if (!m_flushed)
        flush();
    for (const QString &id : std::as_const(m_ids)) {
        const QString target = m_folder + QLatin1Char('/') + id + QStringLiteral(".enc");
        if (const QString reason = m_ops.rename(stagedPath(id), target); !reason.isEmpty())
            throw FileError(QStringLiteral("Cannot rename"), stagedPath(id), reason);
        if (afterEach)
            afterEach(id);
    }
    if (const QString reason = m_ops.syncDirectory(m_folder); !reason.isEmpty())
        throw FileError(QStringLiteral("Cannot flush"), m_folder, reason);
    m_ids.clear();
    m_known.clear();
}

void StagedAttachmentWriter::discard()
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    m_cipher.reset();
    for (const QString &id : std::as_const(m_ids)) {
        if (!QFile::remove(stagedPath(id)) && QFileInfo::exists(stagedPath(id)))
            qCWarning(lcRestore) << "A staged attachment could not be removed; the next restore prunes it:" << id;
    }
    m_ids.clear();
    m_known.clear();
    // A restore that fails leaves the data folder as it found it; only an empty folder goes.
    if (m_madeFolder && QDir().rmdir(m_folder))
        m_folderChecked = m_madeFolder = false;
}

} // namespace zevrin
